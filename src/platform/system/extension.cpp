/*
 * Keeps a process-wide table from extension id to factory and opens contexts from it. Creating a
 * context runs the factory, takes ownership of the native side and hooks its status sink, so that
 * its reports come out as STATUS events; calls pass straight the other way.
 */
#include "platform/system/extension.h"

#include "base/log.h"

#include <map>

namespace oralnest {
namespace {

std::map<QString, ExtensionContext::Factory>& factories() {
    static std::map<QString, ExtensionContext::Factory> all;
    return all;
}

} // namespace

void ExtensionContext::registerExtension(const QString& extensionId, Factory factory) {
    factories()[extensionId] = std::move(factory);
}

void ExtensionContext::unregisterExtension(const QString& extensionId) {
    factories().erase(extensionId);
}

std::unique_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const QString& extensionId,
                                                                           const QString& contextType) {
    Q_UNUSED(contextType)
    const auto found = factories().find(extensionId);
    if (found == factories().end()) {
        warn(QString("no native side for the extension %1").arg(extensionId));
        return nullptr;
    }
    std::unique_ptr<NativeExtension> native = found->second();
    if (!native)
        return nullptr;
    return std::unique_ptr<ExtensionContext>(new ExtensionContext(std::move(native)));
}

ExtensionContext::ExtensionContext(std::unique_ptr<NativeExtension> native) : native_(std::move(native)) {
    // The native side may report from its own callbacks; the report is delivered on the UI thread's turn.
    native_->statusSink_ = [life = lifetime(), this](const StatusEvent& event) {
        // The sink holds a bare pointer to the context, so it asks the lifetime token first and
        // drops a report that comes too late.
        if (life.alive())
            dispatchEvent(STATUS, event);
    };
}

ExtensionContext::~ExtensionContext() {
    // Unhooked before native_ is destroyed, so that a report sent during the native side's own
    // destruction finds no sink.
    native_->statusSink_ = nullptr;
}

QVariant ExtensionContext::call(const QString& functionName, const QVariantList& arguments) {
    return native_->call(functionName, arguments);
}

} // namespace oralnest
