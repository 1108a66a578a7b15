#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace oralnest {

inline const QString NETWORK_EXTENSION_ID = QStringLiteral("com.tarvex.nativeExtensions.NetworkInfo");

/// What the connection rule needs to know of one network interface.
struct InterfaceState {
    bool up = false;
    bool running = false;
    bool loopback = false;
};

/// A connection is up when an interface other than loopback is up and running, or when the configured server
/// lives on this machine (a host that is loopback), which then answers without any network.
bool networkIsUp(const std::vector<InterfaceState>& interfaces, const std::vector<QUrl>& servers);

/// The machine's interfaces now.
std::vector<InterfaceState> currentInterfaces();

/// How the extension sees the machine's interfaces; `currentInterfaces` unless a test shows it another
/// machine, such as one without any interface but loopback.
using InterfaceView = std::function<std::vector<InterfaceState>()>;

/// Makes the extension's native side available; its one function "isConnected" answers the rule above for
/// the interfaces that `interfaces` reports and the configured services.
void registerNetworkExtension(InterfaceView interfaces = currentInterfaces);

} // namespace oralnest
