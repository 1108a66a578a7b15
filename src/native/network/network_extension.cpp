/*
 * Answers whether a connection is up from a list of interface states and the configured server
 * addresses. The rule itself is a plain function of its arguments; the extension object feeds it
 * the injected interface view and the current settings, read afresh at each call.
 */
#include "native/network/network_extension.h"

#include "platform/system/extension.h"
#include "platform/system/settings.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <stdexcept>

namespace oralnest {

namespace {

bool onLoopback(const QUrl& server) {
    const QString host = server.host();
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

class NetworkNative : public NativeExtension {
public:
    explicit NetworkNative(InterfaceView interfaces) : interfaces_(std::move(interfaces)) {}

    QVariant call(const QString& name, const QVariantList&) override {
        // An unknown function name gets an invalid variant, not an error.
        if (name != "isConnected")
            return {};
        const Settings& settings = Settings::current();
        return networkIsUp(interfaces_(), {settings.gatewayHost, settings.jsonBase});
    }

private:
    InterfaceView interfaces_;
};

} // namespace

bool networkIsUp(const std::vector<InterfaceState>& interfaces, const std::vector<QUrl>& servers) {
    const bool interfaceUp = std::ranges::any_of(
        interfaces, [](const InterfaceState& state) { return state.up && state.running && !state.loopback; });
    // One loopback server among several is enough.
    return interfaceUp || std::ranges::any_of(servers, onLoopback);
}

std::vector<InterfaceState> currentInterfaces() {
    std::vector<InterfaceState> states;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        states.push_back({flags.testFlag(QNetworkInterface::IsUp),
                          flags.testFlag(QNetworkInterface::IsRunning),
                          flags.testFlag(QNetworkInterface::IsLoopBack)});
    }
    return states;
}

void registerNetworkExtension(InterfaceView interfaces) {
    // Refused here because an empty view would otherwise throw later, at the first "isConnected"
    // call.
    if (!interfaces)
        throw std::invalid_argument("the network extension needs a view of the interfaces");
    ExtensionContext::registerExtension(NETWORK_EXTENSION_ID, [interfaces = std::move(interfaces)] {
        // Copied, not moved, so the factory can make further instances.
        return std::make_unique<NetworkNative>(interfaces);
    });
}

} // namespace oralnest
