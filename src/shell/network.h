#pragma once

#include <QString>

namespace oralnest {

/// Whether a network connection is up, as the network-information extension tells. Each call asks anew.
class Network {
public:
    static inline const QString EXTENSION_ID = QStringLiteral("com.tarvex.nativeExtensions.NetworkInfo");

    /// False also when the extension is missing.
    static bool isConnected();

    Network() = delete;
};

} // namespace oralnest
