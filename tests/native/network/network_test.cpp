/*
 * Checks the rule that decides whether the network counts as up, first as a pure function over
 * made-up interfaces and servers, then through the registered extension with the real ones. One
 * usable interface beyond loopback is enough, and so is one configured server on loopback.
 */
#include "native/network/network_extension.h"
#include "platform/system/extension.h"
#include "platform/system/settings.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

TEST(NetworkRuleTest, AnInterfaceBeyondLoopbackOrAServerOnLoopbackCounts) {
    // The three flags are up, running and loopback, in that order.
    const InterfaceState loopback{true, true, true};
    const InterfaceState ethernet{true, true, false};
    // Up but not running, as with the cable out, must not count.
    const InterfaceState unplugged{true, false, false};
    const InterfaceState down{false, false, false};
    const QUrl remote("http://gateway.example.org/");
    struct Case {
        const char* name;
        std::vector<InterfaceState> interfaces;
        std::vector<QUrl> servers;
        bool up;
    };
    const std::vector<Case> cases{
        {"only loopback, remote server", {loopback}, {remote}, false},
        {"ethernet", {loopback, ethernet}, {remote}, true},
        {"cable out", {loopback, unplugged, down}, {remote}, false},
        {"local server", {loopback}, {QUrl("http://127.0.0.1:8080/")}, true},
        {"local server by name", {}, {QUrl("http://localhost:8080/")}, true},
        {"IPv6 loopback", {}, {QUrl("http://[::1]:8080/")}, true},
        {"one of two services local", {down}, {remote, QUrl("http://127.0.0.2/newpoint/")}, true},
        {"nothing", {}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(networkIsUp(c.interfaces, c.servers), c.up) << c.name;
}

TEST(NetworkExtensionTest, AnswersForTheConfiguredServer) {
    registerNetworkExtension();
    const auto ask = [] {
        return ExtensionContext::createExtensionContext(NETWORK_EXTENSION_ID)->call("isConnected").toBool();
    };
    // A server on loopback makes the answer true whatever interfaces the test machine has.
    Settings::setServer(QUrl("http://127.0.0.1:8080/"));
    EXPECT_TRUE(ask());
    // This address is not loopback, so the answer rests on the machine's interfaces alone.
    // Comparing with the rule for no servers lets the test pass with or without a network.
    Settings::setServer(QUrl("http://192.0.2.10/"));
    EXPECT_EQ(ask(), networkIsUp(currentInterfaces(), {}));
    EXPECT_FALSE(ExtensionContext::createExtensionContext(NETWORK_EXTENSION_ID)->call("other", {}).isValid());
}

} // namespace
} // namespace oralnest
