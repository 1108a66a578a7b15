#pragma once

#include "platform/system/extension.h"
#include "shell/network.h"

#include <memory>

namespace oralnest::test {

/// The device's network, up or down as the test says, in place of the network extension. Tests of one screen
/// use it; the whole app's offline journey goes through the real extension.
class FakeNetwork : public NativeExtension {
public:
    static inline bool connected = true;

    /// Puts this extension in place of the real one, with the network up.
    static void install() {
        connected = true;
        ExtensionContext::registerExtension(Network::EXTENSION_ID,
                                            [] { return std::make_unique<FakeNetwork>(); });
    }
    QVariant call(const QString& functionName, const QVariantList&) override {
        return functionName == "isConnected" ? QVariant(connected) : QVariant();
    }
};

} // namespace oralnest::test
