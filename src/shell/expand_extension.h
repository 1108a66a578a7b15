#pragma once

#include "base/event_dispatcher.h"
#include "platform/system/extension.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace oralnest {

/// Constants of the native services extension.
struct ExpandConfig {
    static inline const QString UmengAnalytics_Start = QStringLiteral("StartAnalytics");
    static inline const QString UmengAnalytics_Start_Start = QStringLiteral("start");
    static inline const QString UMengChannelIdAnroid = QStringLiteral("default");
    static inline const QString UMengChannelIdiOS = QStringLiteral("appstore");
    static inline const QString ExpandId = QStringLiteral("com.tarvex.Expand.ExpandExtension");
    /// The analytics app id, a setting.
    static QString UMengId();

    ExpandConfig() = delete;
};

/// A status report of the services extension, named by its code.
struct ExpandEvent {
    QString type;

    static inline const QString AlertEventConfirm = QStringLiteral("AlertEventConfirm");
    static inline const QString AlertEventCancel = QStringLiteral("AlertEventCancel");
    static inline const EventType<ExpandEvent> ALERT_CONFIRM{AlertEventConfirm};
    static inline const EventType<ExpandEvent> ALERT_CANCEL{AlertEventCancel};
};

/// The app's end of the native services extension. Each call passes its arguments in order to the native
/// function of that name and waits for it. Without the extension every call does nothing, and `getUDID`
/// gives "".
class ExpandExtension : public EventDispatcher {
    struct Key {};

public:
    /// Only `manager()` makes one.
    explicit ExpandExtension(Key);
    /// The one bridge, made on first use.
    static ExpandExtension& manager();
    /// Drops the bridge, so that the next use opens the extension again (tests).
    static void reset();

    bool hasContext() const { return context_ != nullptr; }

    QString getUDID();
    void Tip(const QString& msg, int tms = 3);
    void init(const QString& appkey = {}, const QString& channelID = {}, bool isDebug = false);
    void AutoUpdate(const QString& appkey = {}, const QString& channelID = {}, bool isForce = false);
    void ForceUpdate(const QString& appkey = {}, const QString& channelID = {}, bool isForce = false);
    void onResume();
    void onPause();
    void onEvent(const QString& eventID, const QVariant& label = {}, const QVariant& map = {});
    void feedbackInit();
    void feedbackOpen(const QString& appkey = {});

private:
    QVariant call(const QString& functionName, const QVariantList& arguments = {});
    void onStatus(const StatusEvent& status);

    std::unique_ptr<ExtensionContext> context_;
};

/// The static facade through which the app calls the services extension.
class Expand {
public:
    /// Starts analytics: opens the bridge and sends the start, resume, pause and start event in that order.
    static void Init();
    /// The native toast, for `tms` seconds.
    static void Tip(const QString& msg, int tms = 3);
    static void autoUpdate(const QString& appkey = {}, const QString& channelID = {}, bool isForce = false);
    static void forceUpdate(const QString& appkey = {}, const QString& channelID = {}, bool isForce = false);
    static void feedbackInit();
    /// Opens the feedback window with the analytics app id.
    static void feedbackOpen();

    Expand() = delete;
};

} // namespace oralnest
