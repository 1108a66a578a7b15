/*
 * Builds the three-tab bar on joining the stage, marks the selected tab by its skin and fades the
 * whole bar in and out. A tap goes through `tapped`, which moves the selection and then asks
 * `UiManager::gotoScreen` for the tab's screen. Both fades share one tween, and `hiding_` tells
 * which direction is under way.
 */
#include "shell/menu_bar.h"

#include "platform/display/image.h"
#include "platform/system/folders.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

namespace {

constexpr double ICON_SIDE = 40;

std::unique_ptr<display::Image> sized(std::unique_ptr<display::Image> image) {
    image->setSize(ICON_SIDE, ICON_SIDE);
    return image;
}

} // namespace

Menu::Menu() {
    addEventListenerOnce(ADDED_TO_STAGE, *this, [this] { build(); });
}

std::optional<int> Menu::tabFor(const QString& screenId) {
    if (screenId == QLatin1String("homeScreen"))
        return std::nullopt;
    if (screenId == QLatin1String("PracticeLoginQXScreen") || screenId == QLatin1String("PracticeQXScreen"))
        return 1;
    if (screenId == QLatin1String("SettingScreen") || screenId == QLatin1String("profileScreen"))
        return 2;
    // Every id not named above falls to the first tab, "UnitScreen" among them.
    return 0;
}

display::Texture Menu::settingsIcon() const {
    const display::Texture asset = display::Texture::fromFile(Folders::application().filePath(SET_ICON));
    return asset.isNull() ? TextureManager::texture(TextureManager::ICON_SETTING) : asset;
}

void Menu::build() {
    setScale(UiManager::scale);
    // The position is in the parent's units, so the design-unit offset is multiplied by the scale;
    // the buttons below use plain design units because the bar itself is scaled.
    setPosition(0, (UiManager::HEIGHT + UiManager::offetHeight - UiManager::MENU_HEIGHT) * UiManager::scale);
    const double tabWidth = double(UiManager::WIDTH) / TABS;
    for (int index = 0; index < TABS; ++index) {
        display::ButtonOptions options;
        options.label = LABELS[size_t(index)];
        options.format = display::TextFormat{UiManager::font, UiManager::FONT_SIZE_SMALL, Qt::white, true,
                                             display::Align::Left};
        auto icon = index == 2 ? std::make_unique<display::Image>(settingsIcon())
                               : TextureManager::getImage(index == 0 ? TextureManager::KEWEN
                                                                     : TextureManager::LIANXI);
        options.icon = sized(std::move(icon));
        options.iconPosition = display::IconPosition::Top;
        options.gap = 2;
        options.width = tabWidth;
        options.height = UiManager::MENU_HEIGHT;
        auto button = std::make_unique<display::Button>(std::move(options));
        button->setName(LABELS[size_t(index)]);
        button->setPosition(index * tabWidth, 0);
        button->addEventListener(display::Button::TRIGGERED, *this, [this, index] { tapped(index); });
        tabs_.push_back(addChild(std::move(button)));
    }
    // Applies a selection made before the build, when `tabs_` was empty and `paint` had nothing to
    // colour.
    paint();
}

display::Button* Menu::tab(int index) const {
    return index >= 0 && index < int(tabs_.size()) ? tabs_[size_t(index)] : nullptr;
}

void Menu::setSelectedIndex(int index) {
    if (index < 0 || index >= TABS)
        return;
    selected_ = index;
    paint();
}

void Menu::paint() {
    // Each tab gets a skin image of its own on every repaint.
    for (int index = 0; index < int(tabs_.size()); ++index)
        tabs_[size_t(index)]->setDefaultSkin(TextureManager::getImage(
            index == selected_ ? TextureManager::RECT_GREEN_LIGHT : TextureManager::RECT_GREEN_DARK));
}

void Menu::tapped(int index) {
    // Tapping the tab already marked does nothing, so it does not reopen that tab's screen.
    if (index == selected_)
        return;
    setSelectedIndex(index);
    if (UiManager::gotoScreen)
        UiManager::gotoScreen(SCREENS[size_t(index)]);
}

void Menu::fadeIn() {
    // A hide still fading is cancelled: the menu fades back in from where it stands.
    const double from = hiding_ ? alpha() : 0;
    // Cleared only after `from` was read, because the flag decides the starting alpha. From a hide
    // caught at 0.4, progress 0.5 gives 0.4 + 0.6 * 0.5 = 0.7; without a hide the fade starts at
    // 0, even if the bar was fully visible.
    hiding_ = false;
    setVisible(true);
    setAlpha(from);
    fade_.start(
        Millis(FADE_MS), [this, from](double t) { setAlpha(from + (1 - from) * t); }, {}, ease::outQuint);
}

void Menu::fadeOut() {
    // Makes `showing()` false at once, while the bar stays visible until the fade ends.
    hiding_ = true;
    const double from = alpha();
    fade_.start(
        Millis(FADE_MS), [this, from](double t) { setAlpha(from * (1 - t)); },
        [this] {
            // Visibility goes off only here, at the end, so the fade can be seen; `fadeIn` turns
            // it on again.
            hiding_ = false;
            setVisible(false);
        },
        ease::outQuint);
}

} // namespace oralnest
