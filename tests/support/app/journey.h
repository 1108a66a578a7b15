#pragma once

#include "native/network/network_extension.h"
#include "platform/display/text_input.h"
#include "platform/system/extension.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace oralnest::test {

/// A network extension that reports no connection, in place of the real one.
class NoNetwork : public NativeExtension {
public:
    QVariant call(const QString& name, const QVariantList&) override {
        return name == "isConnected" ? QVariant(false) : QVariant();
    }
};

/// A server on loopback that takes connections and never answers.
class SilentServer {
public:
    SilentServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                sockets_.emplace_back(socket);
        });
    }
    QUrl address() const { return QUrl(QString("http://127.0.0.1:%1/").arg(server_.serverPort())); }

private:
    QTcpServer server_;
    std::vector<std::unique_ptr<QTcpSocket>> sockets_;
    ExpectedStall stall_;
};

/// The whole app, driven by taps, with the steps that journeys through several screens share.
class AppJourney : public testing::Test {
protected:
    explicit AppJourney(QSize size = {640, 920}) : app_(App::Options{.size = size}) { app_.waitUntilReady(); }

    Ui& ui() { return app_.ui(); }

    template <class S>
    S* shown() const {
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }

    void fill(display::TextInput& input, const QString& text) {
        ui().tap(input);
        ui().type(text);
        ui().settle();
    }

    /// Taps a text and lets the screen that it opens arrive.
    [[nodiscard]] bool tapInto(const QString& text, const QString& screen) {
        ui().tap(text);
        return app_.waitForScreen(screen);
    }

    static void goOffline() {
        ExtensionContext::registerExtension(NETWORK_EXTENSION_ID,
                                            [] { return std::make_unique<NoNetwork>(); });
    }
    static void goOnline() { registerNetworkExtension(); }

    Popup* topPopup() const {
        const std::vector<Popup*> popups = PopupManager::popups();
        return popups.empty() ? nullptr : popups.back();
    }

    /// Taps the button of the popup on top.
    void answerPopup(const QString& label) {
        Popup* popup = topPopup();
        ASSERT_TRUE(popup);
        display::Button* button = popup->button(label);
        ASSERT_TRUE(button) << label.toStdString();
        ui().tap(*button);
        ui().settle();
    }

    bool popupSays(const QString& text) const {
        for (const Popup* popup : PopupManager::popups())
            if (popup->message() == text)
                return true;
        return false;
    }

    App app_;
};

} // namespace oralnest::test
