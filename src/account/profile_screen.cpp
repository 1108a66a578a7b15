/*
 * Shows the pupil's data as a list of three rows, of which only the password row reacts to a tap.
 * Going back is not immediate: back() sends the name and raises the loading window, and the
 * controller changes the screen once an answer or the time-out arrives. leftStage() then ends
 * whatever the controller still waits for.
 */
#include "account/profile_screen.h"

#include "account/profile_ui.h"
#include "records/state_manager.h"
#include "shell/loading_window.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {

ProfileScreen::ProfileScreen() = default;

ProfileScreen::~ProfileScreen() = default;

void ProfileScreen::initialize() {
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    AccountUi::greyPage(*this, TITLE, [this] { back(); });
    const double height = UiManager::HEIGHT + UiManager::offetHeight;

    // Copied before the rows are set up, because row() reads it for its label and back() later
    // sends this same copy. A pupil without a real name gets an empty text.
    realname_ = StateManager::realname.value_or(QString());
    list_ = make<display::List>(UiManager::WIDTH, height - UiManager::HEAD_HEIGHT);
    list_->setY(UiManager::HEAD_HEIGHT);
    // The count has to match the Row values and the two arrays in row(), which are indexed without
    // a check.
    list_->setRows(3, [this](int index) { return row(index); });
    list_->addEventListener(display::List::CHANGE, *this, [this](int index) { onRow(index); });

    UiManager::hideMenu();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
}

void ProfileScreen::leftStage() {
    controller_.dispose();
}

std::unique_ptr<display::Sprite> ProfileScreen::row(int index) const {
    // The icons are the same for every row call and are built once; the labels hold the pupil's
    // names and are built anew each time.
    static const std::array<QString, 3> icons{TextureManager::GUANYUWOMEN, TextureManager::YONGHUMING,
                                              TextureManager::ICON_PASSWORD};
    const std::array<QString, 3> labels{"用户名：" + StateManager::username.value_or(QString()),
                                        "真实姓名：" + realname_, QStringLiteral("修改密码")};
    auto item = std::make_unique<display::Sprite>();
    auto* background = item->addChild(AccountUi::skin(TextureManager::ITEM_GRAY_LIGHT));
    background->setSize(UiManager::WIDTH, ROW_HEIGHT);
    auto* icon = item->addChild(TextureManager::getImage(icons[size_t(index)]));
    // Centred in the row: an icon 40 high in a row of 100 sits at y = 30. The label and the arrow
    // follow the same rule.
    icon->setPosition(UiManager::GAP, (ROW_HEIGHT - icon->height()) / 2);
    const double labelX = icon->x() + icon->width() + 15;
    auto* label = item->make<display::TextField>(labels[size_t(index)],
                                                 display::TextFormat{.font = UiManager::font, .size = 30});
    // Wrapping is turned off before the height is used, so that the centring counts a single line.
    label->setWordWrap(false);
    label->setPosition(labelX, (ROW_HEIGHT - label->height()) / 2);
    // The arrow marks the one row that leads somewhere, matching the test in onRow().
    if (index == PASSWORD) {
        auto* arrow = item->addChild(TextureManager::getImage(TextureManager::DRILL));
        arrow->setPosition(UiManager::WIDTH - UiManager::GAP - arrow->width(),
                           (ROW_HEIGHT - arrow->height()) / 2);
    }
    return item;
}

void ProfileScreen::onRow(int index) {
    if (index == PASSWORD)
        PopupManager::showPasswordPopup();
}

void ProfileScreen::back() {
    // The screen stays up while the answer is awaited, so further presses are possible. The flag
    // is never reset, which makes the first press the only one that sends the name.
    if (leaving_)
        return;
    leaving_ = true;
    LoadingWindow::instance().show();
    // Set here because the controller, which navigates later, does not set it.
    ScreenManager::isBack = true;
    controller_.updateStudentData(realname_);
}

} // namespace oralnest
