/*
 * Fills the settings list from the current state and turns row taps into changes of screen, popups
 * or device calls. Each update sets the list's height, builds fresh records in rows() and hands
 * them to ListQX, whose CHANGE event brings a row index back to onRow. The class button and the
 * score switch are accessories with listeners of their own, so taps on them bypass onRow.
 * leftStage hides the screen and update shows it again once it is filled.
 */
#include "account/setting_screen.h"

#include "account/setting_rules.h"
#include "platform/device/device.h"
#include "platform/system/settings.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/expand_extension.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {
namespace {

// Values are row indices, so their order must match the order of the add calls in rows(): BOOK is
// 2 because the book is the third row added. A row inserted in one place only would shift the
// action of each row after it.
enum Row { FOOTPRINT, USER, BOOK, SCHOOL, CLASS, SCORE, FEEDBACK, TELEPHONE, CLEAN, VERSION };

void goTo(const QString& id, const ScreenClass* screenClass = nullptr) {
    ScreenManager::gotoScreen(id, screenClass);
}

// Sends a user who is not logged in to the login screen instead of the wanted one.
QString ifLoggedIn(const QString& id) {
    return StateManager::isLoggedIn() ? id : QStringLiteral("loginScreen");
}

} // namespace

SettingScreen::SettingScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {
    title(TITLE, false);
    container->setVisible(false);
    list_ = make<ListQX>();
    list_->addEventListener(ListQX::CHANGE, *this, [this](int index) { onRow(index); });
    setChildIndex(header, numChildren() - 1);
}

SettingScreen::~SettingScreen() = default;

void SettingScreen::update() {
    setScale(UiManager::scale);
    setBG();
    KnownScreens::gradeScreenIsBack = true;
    Expand::feedbackInit();
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    UiManager::showMenu();

    // The list gets what remains between header and menu, plus the extra canvas height. This must
    // precede listData, which divides the height among the rows.
    list_->setHeight(UiManager::HEIGHT - UiManager::HEAD_HEIGHT - UiManager::MENU_HEIGHT +
                     UiManager::offetHeight);
    setChildIndex(list_, numChildren() - 1);
    // The header is raised after the list; the other way round the list would end up above it.
    setChildIndex(header, numChildren() - 1);
    list_->listData(rows());
    setVisible(true);
}

void SettingScreen::leftStage() {
    setVisible(false);
}

std::unique_ptr<display::Sprite> SettingScreen::arrow() const {
    return TextureManager::getImage(TextureManager::DRILL);
}

std::unique_ptr<display::Button> SettingScreen::makeClassButton() {
    auto button = UiManager::getButton(CHANGE_CLASS, 0, 0, 125, 50, ListItem::GUIDE_COLOUR, 30);
    // Goes straight to the class screen, without the login check that a tap on the rest of the row
    // passes through.
    button->addEventListener(display::Button::TRIGGERED, *this, [] { goTo(QStringLiteral("classScreen")); });
    classButton_ = button.get();
    return button;
}

std::unique_ptr<display::ToggleSwitch> SettingScreen::makeScoreSwitch() {
    const bool on = DataManager::getIsShowIcon();
    display::ToggleSwitchOptions options;
    options.onTrack = TextureManager::getScale3Image(TextureManager::TOGGLE_TRACK_ON, 10, 50);
    options.offTrack = TextureManager::getScale3Image(TextureManager::TOGGLE_TRACK_OFF, 10, 50);
    options.thumb = TextureManager::getImage(TextureManager::TOGGLE_BTN);
    options.width = 70;
    options.height = 40;
    // The stored state goes in through the options, before the listener exists, so building the
    // switch does not write the setting back.
    options.selected = on;
    auto toggle = std::make_unique<display::ToggleSwitch>(std::move(options));
    toggle->addEventListener(display::ToggleSwitch::CHANGE, *this, [this] {
        // Read when the event comes, by which time switch_ has been assigned below; the check
        // covers a switch that is no longer there.
        if (auto* shown = switch_.get())
            DataManager::setIsShowIcon(shown->isSelected());
    });
    switch_ = toggle.get();
    return toggle;
}

std::vector<SettingRow> SettingScreen::rows() {
    const bool hasClass = SettingTexts::hasClass(StateManager::className);
    std::vector<SettingRow> rows;
    // Wraps one record. The guide is moved in, since the row takes ownership of it; with `text`
    // left out the row gets no guide text.
    const auto add = [&rows](const QString& icon, const QString& label,
                             std::unique_ptr<display::Sprite> guide,
                             std::optional<QString> text = std::nullopt) {
        rows.push_back({TextureManager::getImage(icon), label, std::move(guide), std::move(text)});
    };
    add(TextureManager::XUEXIZUJI, QStringLiteral("学习足迹"), arrow());
    add(TextureManager::YONGHUMING, QStringLiteral("用户名"), arrow());
    add(TextureManager::XUANZEBANJI, SettingTexts::bookLabel(StateManager::bookName), arrow());
    add(TextureManager::SELECT_SCHOOL, SettingTexts::schoolLabel(SchoolInfo::schoolName), arrow());
    add(TextureManager::JIARUBANJI, SettingTexts::classLabel(StateManager::className),
        hasClass ? std::unique_ptr<display::Sprite>(makeClassButton()) : arrow());
    if (!hasClass)
        classButton_ = nullptr;
    add(TextureManager::ICON_SCORE, QStringLiteral("得分按等级显示"), makeScoreSwitch());
    add(TextureManager::ZAIXIANKEFU, QStringLiteral("在线客服"), arrow());
    add(TextureManager::DIANHUAFANKUI, QStringLiteral("电话反馈"), nullptr, Settings::current().servicePhone);
    add(TextureManager::QINGKONGYINPIN, QStringLiteral("清空音频"), arrow());
    add(TextureManager::JIANCEGENGXIN, QStringLiteral("当前版本"), nullptr, Device::versionNumber());
    return rows;
}

void SettingScreen::onRow(int index) {
    switch (index) {
    case FOOTPRINT:
        goTo(QStringLiteral("homeScreen"));
        break;
    case USER:
        goTo(ifLoggedIn(QStringLiteral("profileScreen")));
        break;
    case BOOK:
        goTo(QStringLiteral("GradeScreen"), KnownScreens::GradeScreen);
        break;
    case SCHOOL:
        goTo(QStringLiteral("SchoolMainScreen"), KnownScreens::SchoolMainScreen);
        break;
    case CLASS:
        goTo(ifLoggedIn(QStringLiteral("classScreen")));
        break;
    case FEEDBACK:
        Expand::feedbackOpen();
        break;
    case TELEPHONE:
        // Dials the same setting that the row displays.
        Device::openTelephone(Settings::current().servicePhone);
        break;
    case CLEAN:
        PopupManager::showCleanPopup();
        break;
    default: // the switch row and the version act by themselves or not at all
        break;
    }
}

} // namespace oralnest
