#include "speech/speech.h"

#include "platform/system/extension.h"
#include "platform/system/folders.h"
#include "speech/scoring.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <memory>

namespace oralnest {
namespace {

/// Opened once and kept for the whole run of the app.
std::unique_ptr<ExtensionContext>& theContext() {
    static std::unique_ptr<ExtensionContext> context;
    return context;
}

} // namespace

ExtensionContext* SpeechAne::context() {
    auto& context = theContext();
    if (!context) {
        context = ExtensionContext::createExtensionContext(EXTENSION_ID);
        if (context) {
            // Results are only ever polled; the status reports say nothing that the app uses.
            context->addEventListener(ExtensionContext::STATUS, Owner::app(), [](const StatusEvent&) {});
            // The native side holds sound devices, which must go while the application still stands.
            qAddPostRoutine([] { theContext().reset(); });
        }
    }
    return context.get();
}

std::optional<QString> SpeechAne::call(const QString& functionName, const QVariantList& arguments) {
    ExtensionContext* extension = context();
    if (!extension)
        return std::nullopt;
    const QVariant answer = extension->call(functionName, arguments);
    if (!answer.isValid())
        return std::nullopt;
    return answer.toString();
}

std::optional<QString> SpeechAne::init() {
    return call("init");
}

void SpeechAne::StartRecord(const QString& xmlString) {
    call("StartRecord", {xmlString});
}

void SpeechAne::EndRecord() {
    call("EndRecord");
}

std::optional<QString> SpeechAne::GetResult() {
    return call("GetResult");
}

void SpeechAne::PlayAudio(const QString& file) {
    call("PlayAudio", {file});
}

void SpeechAne::StopPlayAudio() {
    call("StopPlayAudio");
}

QString Speech::recordingPath() {
    const QString maker = QSysInfo::productType() == "ios" ? "iOS" : QSysInfo::prettyProductName();
    return Folders::documents().filePath(engineRecordingName(maker));
}

} // namespace oralnest
