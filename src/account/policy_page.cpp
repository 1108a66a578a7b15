/*
 * Shows one web address below a header and ties the browser's life to the page's. Both the back
 * button and leaving the stage end in closeWebView(), which therefore has to bear being called
 * twice.
 */
#include "account/policy_page.h"

#include "account/profile_ui.h"
#include "platform/system/settings.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {

PolicyPage::PolicyPage(QString title, QUrl address, QString backTarget)
    : title_(std::move(title)), address_(std::move(address)), backTarget_(std::move(backTarget)) {
    // Done on construction, before initialize() builds anything.
    UiManager::hideMenu();
}

PolicyPage::~PolicyPage() = default;

void PolicyPage::initialize() {
    setScale(UiManager::scale);
    const double height = UiManager::HEIGHT + UiManager::offetHeight;
    auto* background = addChild(AccountUi::skin(TextureManager::RECT_GREEN_DARK));
    background->setSize(UiManager::WIDTH, height);
    addChild(AccountUi::header(title_, AccountUi::backButton(*this, [this] { back(); })));

    // The browser starts below the header and gets the remaining height, so it does not cover the
    // back button.
    auto* web = make<display::WebView>(UiManager::WIDTH, height - UiManager::HEAD_HEIGHT);
    web->setY(UiManager::HEAD_HEIGHT);
    web->load(address_);
    web_ = web;

    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

void PolicyPage::leftStage() {
    closeWebView();
}

void PolicyPage::closeWebView() {
    // Leaving the stage may follow the back button's own closing before the browser has gone.
    if (auto* web = web_.get()) {
        // Cleared before dispose(), so that a call arriving during or after the disposal finds no
        // browser and does nothing.
        web_ = nullptr;
        web->dispose();
    }
}

void PolicyPage::back() {
    ScreenManager::isBack = true;
    // The browser is closed before the navigation starts; the later leftStage() then has nothing
    // left to close.
    closeWebView();
    ScreenManager::gotoScreen(backTarget_);
}

PolicyScreen::PolicyScreen()
    : PolicyPage(TITLE, Settings::current().agreementPage, QStringLiteral("registerScreen")) {}

} // namespace oralnest
