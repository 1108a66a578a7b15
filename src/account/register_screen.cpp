/*
 * Lays out the registration form and passes its input to the controller. The submit button leads
 * to onRegister, which needs a connection before it hands over both texts and the message line;
 * the agreement line opens the policy screen under the same condition. Leaving the stage disposes
 * the controller, so a late reply cannot change the screen the user has moved on to.
 */
#include "account/register_screen.h"

#include "account/profile_ui.h"
#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {
namespace {

const QColor HINT = Qt::white;

} // namespace

RegisterScreen::RegisterScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {}

RegisterScreen::~RegisterScreen() = default;

// Builds the form once; this screen takes no update after its changes of screen.
void RegisterScreen::initialize() {
    setScale(UiManager::scale);
    bg->setVisible(false);
    container->setVisible(false);
    // Index 0 puts the green behind everything the base class has already added, the header
    // included. The header's own background is hidden below so that this green shows through.
    auto* background = addChildAt(AccountUi::skin(TextureManager::RECT_GREEN_DARK), 0);
    background->setSize(UiManager::WIDTH, UiManager::HEIGHT + UiManager::offetHeight);

    title(TITLE);
    header->background()->setVisible(false);

    name_ = addChild(AccountUi::input(QStringLiteral("用户名"), 150));
    addChild(AccountUi::line(QStringLiteral("用户名由字母、数字组成"), 228, 24, HINT));
    password_ = addChild(AccountUi::input(QStringLiteral("密码"), 290, true));
    addChild(AccountUi::line(QStringLiteral("密码由字母、数字、下划线组成"), 368, 24, HINT));
    // The form's own panel has the background's green; the deeper button stands out on it.
    auto* submit = addChild(AccountUi::button(QStringLiteral("注册"), 440, TextureManager::LOGIN_HS));
    // The listener reads the member pointers when the button fires, so it does not matter that
    // message_ is assigned after this line.
    submit->addEventListener(display::Button::TRIGGERED, *this, [this] { onRegister(); });
    message_ = make<FormMessage>(522);
    agreement_ = make<display::TextField>(
        AGREEMENT, display::TextFormat{.font = UiManager::font, .size = 24, .color = HINT});
    agreement_->setWordWrap(false);
    // Centred from the measured width, so the text and its format must be set before this.
    agreement_->setPosition((UiManager::WIDTH - agreement_->width()) / 2, 600);
    agreement_->addEventListener(display::Sprite::TOUCH, *this,
                                 [this](const display::TouchEvent& touch) { onAgreement(touch); });
    // Raised last, above all the form's pieces added since.
    setChildIndex(header, numChildren() - 1);

    UiManager::hideMenu();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

void RegisterScreen::leftStage() {
    controller_.dispose();
}

void RegisterScreen::onRegister() {
    // Without a connection the texts are not even checked, and the message line keeps what it
    // showed.
    if (!Network::isConnected()) {
        PopupManager::netWorkPopup();
        return;
    }
    controller_.registerStudent(name_->text(), password_->text(), *message_);
}

void RegisterScreen::onAgreement(const display::TouchEvent& touch) {
    // Acts when the touch ends, and only if it ends inside the line: a finger that slides off
    // before lifting opens nothing.
    if (!touch.ended() || !agreement_->boundsIn(nullptr).contains(touch.global))
        return;
    if (!Network::isConnected()) {
        PopupManager::netWorkPopup();
        return;
    }
    ScreenManager::gotoScreen(QStringLiteral("policyScreen"));
}

} // namespace oralnest
