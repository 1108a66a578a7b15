#pragma once

#include "base/event_dispatcher.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace oralnest {

/// A status report that a native side sends to the app on its own initiative.
struct StatusEvent {
    QString code;
    QString level;
};

/// The native side of an extension: what runs outside the app's own code (sound, scoring, toasts...).
/// Calls come from the UI thread and are synchronous; a native side that works in the background reports
/// through `status` or lets the app poll.
class NativeExtension {
public:
    virtual ~NativeExtension() = default;
    /// Answers one call by name; an unknown name answers an invalid QVariant.
    virtual QVariant call(const QString& functionName, const QVariantList& arguments) = 0;

protected:
    /// Sends a status event to the context that owns this native side.
    void status(const QString& code, const QString& level) const {
        if (statusSink_)
            statusSink_({code, level});
    }

private:
    friend class ExtensionContext;
    std::function<void(const StatusEvent&)> statusSink_;
};

/// The app's end of an extension, opened by the extension's id.
class ExtensionContext : public EventDispatcher {
public:
    static inline const EventType<StatusEvent> STATUS{"status"};

    using Factory = std::function<std::unique_ptr<NativeExtension>()>;

    /// Makes the native side of `extensionId` available. A later registration replaces an earlier one, which
    /// is how tests put a fake device in place of the real one.
    static void registerExtension(const QString& extensionId, Factory factory);
    static void unregisterExtension(const QString& extensionId);

    /// A new context, or null when no native side is registered under the id or it fails to start.
    static std::unique_ptr<ExtensionContext> createExtensionContext(const QString& extensionId,
                                                                    const QString& contextType = {});

    /// Calls the native side; an invalid QVariant when it does not answer.
    QVariant call(const QString& functionName, const QVariantList& arguments = {});

    ~ExtensionContext();

private:
    explicit ExtensionContext(std::unique_ptr<NativeExtension> native);

    std::unique_ptr<NativeExtension> native_;
};

} // namespace oralnest
