/*
 * Draws the login form straight onto the screen, with the base class's container hidden, and hands
 * name and password to the controller. From there the controller handles the reply, the storing
 * and the move to the next screen, so a successful login needs no callback here. Leaving the stage
 * disposes of the controller, which ends its subscriptions.
 */
#include "account/login_screen.h"

#include "content/startup_assets.h"
#include "platform/display/image.h"
#include "platform/display/text_input.h"
#include "records/state_manager.h"
#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {
namespace {

// The stretchable centre of a nine-part skin as x, y, width and height; the margins around it keep
// their size, so corners are not distorted.
constexpr QRectF GRID{5, 5, 40, 40};
// The centres of the form's skins, clear of their rounded corners.
constexpr QRectF INPUT_GRID{16, 16, 468, 48};
constexpr QRectF PANEL_GRID{12, 12, 176, 126};
// The fields, the login button and the links share these edges: the form runs from x = 90 to 90 +
// 460 = 550.
constexpr double FORM_X = 90, FORM_WIDTH = 460, FIELD_HEIGHT = 68;
constexpr double NAME_Y = 380, PASSWORD_Y = 470, BUTTON_Y = 570, LINKS_Y = 660;

std::unique_ptr<display::Button> textButton(const QString& label) {
    auto button = UiManager::getButton(label, 0, 0, 0, 0, Qt::white, 30);
    return button;
}

} // namespace

LoginScreen::LoginScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {}
LoginScreen::~LoginScreen() = default;

void LoginScreen::initialize() {
    // The base class goes first, because build() already uses the container.
    ScreenBaseQX::initialize();
    build();
}

void LoginScreen::build() {
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    setScale(UiManager::scale);
    container->setVisible(false);
    setBG();
    auto* green = addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GRID));
    green->setSize(UiManager::WIDTH, UiManager::HEIGHT + UiManager::offetHeight);
    // Moved down to index 1, so that the green covers only the lowest child and lies behind the
    // rest.
    setChildIndex(green, 1);

    const QImage letters = MainUI::instance().getImageRes(AssetsLib::ZI_MU);
    if (!letters.isNull()) {
        auto* picture = make<display::Image>(display::Texture::fromImage(letters));
        // The letters fill at most the width of the form, near the top.
        const double fit = std::min(1.0, FORM_WIDTH / std::max(1.0, picture->width()));
        picture->setScale(fit);
        // width() was read as the unscaled width for the fit, so the centring multiplies it by the
        // same factor.
        picture->setPosition((UiManager::WIDTH - picture->width() * fit) / 2, 130);
    }

    title(QStringLiteral("登录"), true);
    // Made fully transparent so that the green behind the header shows through.
    if (header && header->background())
        header->background()->setAlpha(0);

    name_ = addChild(UiManager::getTextInput(
        TextureManager::getScale9Image(TextureManager::INPUT_BG, INPUT_GRID), FORM_X, NAME_Y, FORM_WIDTH,
        FIELD_HEIGHT, QColor(0x333333), 30, QStringLiteral("用户名"), 15));
    password_ = addChild(UiManager::getTextInput(
        TextureManager::getScale9Image(TextureManager::INPUT_BG, INPUT_GRID), FORM_X, PASSWORD_Y, FORM_WIDTH,
        FIELD_HEIGHT, QColor(0x333333), 30, QStringLiteral("密码"), 15, true));
    auto panel = TextureManager::getScale9Image(TextureManager::LOGIN_HS, PANEL_GRID);
    auto* login = addChild(UiManager::getButton(QStringLiteral("登录"), FORM_X, BUTTON_Y, FORM_WIDTH,
                                                FIELD_HEIGHT, Qt::white, 30, std::move(panel)));
    login->addEventListener(display::Button::TRIGGERED, *this, [this] { tapLogin(); });

    auto* registration = addChild(textButton(QStringLiteral("注册")));
    registration->setPosition(FORM_X, LINKS_Y);
    registration->addEventListener(display::Button::TRIGGERED, *this,
                                   [] { ScreenManager::gotoScreen(QStringLiteral("registerScreen")); });
    auto* find = addChild(textButton(QStringLiteral("找回密码")));
    // Aligned to the form's right edge: a label 120 wide starts at 430 and ends at 550.
    find->setPosition(FORM_X + FORM_WIDTH - find->width(), LINKS_Y);
    find->addEventListener(display::Button::TRIGGERED, *this,
                           [] { ScreenManager::gotoScreen(QStringLiteral("FindPasswordScreen")); });

    UiManager::hideMenu();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

void LoginScreen::tapLogin() {
    // Checked before the call, so that no login request is sent without a connection. The texts
    // are passed on as typed.
    if (!Network::isConnected()) {
        PopupManager::netWorkPopup();
        return;
    }
    controller_.login(name_->text(), password_->text());
}

void LoginScreen::backed() {
    // With no page recorded to go up to, there is no target to navigate to, and armBack() handles
    // the press instead.
    if (!ScreenManager::PAGE_UP) {
        armBack();
        return;
    }
    ScreenManager::isBack = true;
    const QString up = *ScreenManager::PAGE_UP;
    ScreenManager::gotoScreen(up, ScreenManager::classObj[up]);
}

// Also drops a follow-up still waiting for its delay, so it cannot navigate after the pupil has
// left the form.
void LoginScreen::leftStage() {
    controller_.dispose();
}

} // namespace oralnest
