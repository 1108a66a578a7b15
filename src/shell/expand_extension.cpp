/*
 * Passes the app's calls to the native services extension by function name. The Expand functions
 * fill in the configured values and forward to the single ExpandExtension, whose methods go
 * through call(). In the other direction, onStatus() turns the extension's status codes into
 * events for listeners.
 */
#include "shell/expand_extension.h"

#include "platform/system/settings.h"

namespace oralnest {

namespace {

std::unique_ptr<ExpandExtension>& bridge() {
    // Empty until manager() first needs it, and again after reset().
    static std::unique_ptr<ExpandExtension> instance;
    return instance;
}

} // namespace

QString ExpandConfig::UMengId() {
    // Read from the settings at each call, not kept.
    return Settings::current().analyticsId;
}

ExpandExtension::ExpandExtension(Key)
    : context_(ExtensionContext::createExtensionContext(ExpandConfig::ExpandId)) {
    // The context can be null; the object still works then, but its calls do nothing.
    if (context_)
        context_->addEventListener(ExtensionContext::STATUS, this, &ExpandExtension::onStatus);
}

ExpandExtension& ExpandExtension::manager() {
    if (!bridge())
        bridge() = std::make_unique<ExpandExtension>(Key{});
    return *bridge();
}

void ExpandExtension::reset() {
    // References taken from manager() earlier dangle after this; the next manager() call builds a
    // new bridge with a new context.
    bridge().reset();
}

void ExpandExtension::onStatus(const StatusEvent& status) {
    // The status code serves as both the event type and its content; other codes are dropped.
    if (status.code == ExpandEvent::AlertEventConfirm || status.code == ExpandEvent::AlertEventCancel)
        dispatchEvent(EventType<ExpandEvent>{status.code}, ExpandEvent{status.code});
}

QVariant ExpandExtension::call(const QString& functionName, const QVariantList& arguments) {
    // Without a context the result is an invalid QVariant, so callers need no check of their own.
    return context_ ? context_->call(functionName, arguments) : QVariant();
}

QString ExpandExtension::getUDID() {
    return context_ ? call("getUDID").toString() : QString();
}

void ExpandExtension::Tip(const QString& msg, int tms) {
    call("Tip", {msg, tms});
}

void ExpandExtension::init(const QString& appkey, const QString& channelID, bool isDebug) {
    // The function names go to the extension as written, so their mixed spelling and casing must
    // stay.
    call("startAnaly", {appkey, channelID, isDebug});
}

void ExpandExtension::AutoUpdate(const QString& appkey, const QString& channelID, bool isForce) {
    call("autoUpdate", {appkey, channelID, isForce});
}

void ExpandExtension::ForceUpdate(const QString& appkey, const QString& channelID, bool isForce) {
    call("forceUpdate", {appkey, channelID, isForce});
}

void ExpandExtension::onResume() {
    call("onResume");
}

void ExpandExtension::onPause() {
    call("onPause");
}

void ExpandExtension::onEvent(const QString& eventID, const QVariant& label, const QVariant& map) {
    call("onEvent", {eventID, label, map});
}

void ExpandExtension::feedbackInit() {
    call("FeedbackInit");
}

void ExpandExtension::feedbackOpen(const QString& appkey) {
    call("FeedbackOpen", {appkey});
}

void Expand::Init() {
    // This local hides the function bridge() within the body.
    ExpandExtension& bridge = ExpandExtension::manager();
    // Analytics is started before the other calls are sent; the last argument turns its debug mode
    // on.
    bridge.init(ExpandConfig::UMengId(), ExpandConfig::UMengChannelIdAnroid, true);
    bridge.onResume();
    bridge.onPause();
    bridge.onEvent(ExpandConfig::UmengAnalytics_Start, ExpandConfig::UmengAnalytics_Start_Start);
}

void Expand::Tip(const QString& msg, int tms) {
    ExpandExtension::manager().Tip(msg, tms);
}

void Expand::autoUpdate(const QString& appkey, const QString& channelID, bool isForce) {
    ExpandExtension::manager().AutoUpdate(appkey, channelID, isForce);
}

void Expand::forceUpdate(const QString& appkey, const QString& channelID, bool isForce) {
    ExpandExtension::manager().ForceUpdate(appkey, channelID, isForce);
}

void Expand::feedbackInit() {
    ExpandExtension::manager().feedbackInit();
}

void Expand::feedbackOpen() {
    // Feedback uses the same id as analytics.
    ExpandExtension::manager().feedbackOpen(ExpandConfig::UMengId());
}

} // namespace oralnest
