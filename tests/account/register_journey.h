#pragma once

#include "native/network/network_extension.h"
#include "platform/display/text_input.h"
#include "platform/system/extension.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace oralnest::test {

inline const QString PUPIL_PASSWORD = QStringLiteral("secret_1");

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

/// The whole app from an empty data folder, driven by taps, with the steps that the account journeys share.
class AccountJourney : public testing::Test {
protected:
    explicit AccountJourney(QSize size = {640, 920}) : app_(App::Options{.size = size}) {
        app_.waitUntilReady();
    }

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

    /// Lets the gateway's answers arrive.
    void awaitReplies() {
        ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }));
        ui().step(100ms);
    }

    /// Taps the button of the popup on top.
    void answerPopup(const QString& label) {
        const std::vector<Popup*> popups = PopupManager::popups();
        ASSERT_FALSE(popups.empty());
        display::Button* button = popups.back()->button(label);
        ASSERT_TRUE(button);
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
