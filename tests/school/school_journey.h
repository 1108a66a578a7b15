#pragma once

#include "account/register_screen.h"
#include "native/network/network_extension.h"
#include "platform/display/text_input.h"
#include "platform/system/extension.h"
#include "records/state_manager.h"
#include "remote/dv_connect.h"
#include "school/choose_book_screen.h"
#include "school/grade_screen.h"
#include "school/school_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace oralnest::test {

/// A network extension that reports no connection.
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

/// The whole app against the local server, driven by taps, with the steps that the school journeys share.
class SchoolJourney : public testing::Test {
protected:
    static inline const QString PASSWORD = QStringLiteral("secret_1");

    explicit SchoolJourney(QSize size = {640, 920}) : app_(App::Options{.size = size}) {
        app_.waitUntilReady();
    }

    Ui& ui() { return app_.ui(); }

    template <class S>
    S* shown() const {
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }

    /// Registers a new pupil through the form, which leads to school choice.
    void registerPupil(const QString& name) {
        ASSERT_EQ(app_.screen(), "loginScreen");
        ui().tap(QStringLiteral("注册"));
        ASSERT_TRUE(app_.waitForScreen(RegisterScreen::NAME));
        auto* form = shown<RegisterScreen>();
        ASSERT_TRUE(form);
        fill(*form->nameInput(), name);
        fill(*form->passwordInput(), PASSWORD);
        ui().tap(QStringLiteral("注册"));
        ASSERT_TRUE(app_.waitForScreen(school::SchoolMainScreen::NAME));
    }

    void fill(display::TextInput& input, const QString& text) {
        ui().tap(input);
        ui().type(text);
        ui().settle();
    }

    /// The row of that area in a column, scrolled into view.
    static school::SchoolItem* rowNamed(const school::AreaList& column, const QString& name) {
        for (school::SchoolItem* row : column.des())
            if (row->vo().name == name)
                return row;
        return nullptr;
    }

    void tapRow(school::AreaList* column, const QString& name) {
        ASSERT_TRUE(column);
        school::SchoolItem* row = rowNamed(*column, name);
        ASSERT_TRUE(row) << name.toStdString();
        scrollTo(*row);
        ui().tap(*row);
        ui().step(100ms);
    }

    /// Scrolls the row's list so that the row shows.
    void scrollTo(display::Sprite& row) {
        for (display::Sprite* up = row.parent(); up; up = up->parent())
            if (auto* scroll = dynamic_cast<display::ScrollContainer*>(up)) {
                scroll->setScrollY(std::clamp(row.y() - 10, 0.0, scroll->maxScrollY()));
                break;
            }
        ui().step(50ms);
    }

    /// Taps the header's back area.
    void tapBack() {
        ui().tapAt(QPointF(40, 45) * UiManager::scale);
        ui().step(100ms);
    }

    /// Lets the JSON call in flight come back.
    void awaitReplies() {
        ASSERT_TRUE(waitUntil([] { return DVConnect::getInstance().pendingCalls() == 0; }));
        ui().step(100ms);
    }

    void search(school::SchoolScreenBase& screen, const QString& text) {
        school::SearchItem& bar = screen.searchBar();
        if (!bar.input().visible())
            ui().tap(bar.icon());
        ui().settle();
        bar.input().setText({});
        ui().tap(bar.input());
        ui().type(text);
        ui().pressKey(Qt::Key_Return);
        awaitReplies();
    }

    std::vector<QString> resultNames(const school::SchoolScreenBase& screen) const {
        std::vector<QString> names;
        for (const school::ResultItem* row : screen.results().rows())
            names.push_back(row->vo().name);
        return names;
    }

    Popup* topPopup() const {
        const std::vector<Popup*> popups = PopupManager::popups();
        return popups.empty() ? nullptr : popups.back();
    }

    void answerPopup(const QString& label) {
        Popup* popup = topPopup();
        ASSERT_TRUE(popup);
        display::Button* button = popup->button(label);
        ASSERT_TRUE(button) << label.toStdString();
        ui().tap(*button);
        ui().settle();
    }

    static void goOffline() {
        ExtensionContext::registerExtension(NETWORK_EXTENSION_ID,
                                            [] { return std::make_unique<NoNetwork>(); });
    }
    static void goOnline() { registerNetworkExtension(); }

    App app_;
};

} // namespace oralnest::test
