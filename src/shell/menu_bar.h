#pragma once

#include "platform/display/button.h"
#include "platform/display/sprite.h"
#include "platform/display/texture.h"
#include "shell/ui_tween.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace oralnest {

/// The bottom tab bar of the textbook unit list, the workbook unit list and the settings list: "课文",
/// "练习" and "服务". One for the whole app, made by `UiManager::init`; it builds itself when it first joins
/// the stage, and afterwards only its visibility, alpha and selection change.
class Menu : public display::Sprite {
public:
    static constexpr int TABS = 3;
    static inline const std::array<QString, TABS> LABELS{QStringLiteral("课文"), QStringLiteral("练习"),
                                                         QStringLiteral("服务")};
    /// The screen each tab leads to.
    static inline const std::array<QString, TABS> SCREENS{
        QStringLiteral("UnitScreen"), QStringLiteral("PracticeQXScreen"), QStringLiteral("SettingScreen")};
    /// The settings icon among the start-up assets, in the application folder.
    static inline const QString SET_ICON = QStringLiteral("qx/tarvexland/code/libs/img/setIcon.png");
    static constexpr int FADE_MS = 500;

    Menu();

    int selectedIndex() const { return selected_; }
    /// Marks a tab; it opens no screen.
    void setSelectedIndex(int index);
    display::Button* tab(int index) const;
    bool built() const { return !tabs_.empty(); }

    /// The tab of a screen, or none for "homeScreen", whose selection stays as it was.
    static std::optional<int> tabFor(const QString& screenId);

    /// Shown, or fading in, and not fading out.
    bool showing() const { return visible() && !hiding_; }
    void fadeIn();
    void fadeOut();

private:
    void build();
    void tapped(int index);
    void paint();
    display::Texture settingsIcon() const;

    std::vector<display::Button*> tabs_;
    int selected_ = 0;
    Tween fade_;
    bool hiding_ = false;
};

} // namespace oralnest
