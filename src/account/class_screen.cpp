/*
 * Lays out the class form and passes its number on to the controller, which writes its failures
 * into message_. The back button and the "没有班级号" button share one way out, toSettings().
 */
#include "account/class_screen.h"

#include "account/profile_ui.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {

ClassScreen::ClassScreen() = default;

ClassScreen::~ClassScreen() = default;

void ClassScreen::initialize() {
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    AccountUi::greyPage(*this, TITLE, [this] { toSettings(); });

    input_ = addChild(AccountUi::input(QStringLiteral("请输入班级号"), 150));
    message_ = make<FormMessage>(228);
    auto* confirm =
        addChild(AccountUi::button(QStringLiteral("确定"), 300, TextureManager::BTN_BG_GREEN_DARK));
    confirm->addEventListener(display::Button::TRIGGERED, *this, [this] { onConfirm(); });
    auto* none = addChild(AccountUi::button(QStringLiteral("没有班级号"), 390,
                                            TextureManager::BTN_BG_WHITE_DARK, QColor(0x333333)));
    none->addEventListener(display::Button::TRIGGERED, *this, [this] { toSettings(); });

    UiManager::hideMenu();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

// Cancels the wait for an answer, so that a late one neither changes the pupil's class here nor
// opens a popup over another screen.
void ClassScreen::leftStage() {
    controller_.dispose();
}

void ClassScreen::onConfirm() {
    const int number = ClassController::classNumberOf(input_->text());
    // Offline, the popup is shown and no request goes out; the form stays as it is for another
    // try.
    if (!Network::isConnected()) {
        PopupManager::netWorkPopup();
        return;
    }
    controller_.updateStudentData(number, *message_);
}

void ClassScreen::toSettings() {
    // Set before the navigation call, so that the flag already holds while the screen changes.
    ScreenManager::isBack = true;
    ScreenManager::gotoScreen(QStringLiteral("SettingScreen"), KnownScreens::SettingScreen);
}

} // namespace oralnest
