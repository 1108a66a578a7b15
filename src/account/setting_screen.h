#pragma once

#include "account/setting_controller.h"
#include "account/setting_list.h"
#include "platform/display/button.h"
#include "platform/display/toggle_switch.h"
#include "shell/screen_base_qx.h"

namespace oralnest {

/// The settings list behind the bottom menu's "服务": ten rows that lead to the footprint, the profile or
/// the login, the grade screen, school choice and class joining, switch the score display, open the feedback
/// window, call customer service, empty the downloaded content and show the version. Made once and reused;
/// its rows are filled anew on every visit.
class SettingScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("SettingScreen");
    static inline const QString TITLE = QStringLiteral("更多");
    static inline const QString CHANGE_CLASS = QStringLiteral("修改班级");
    static constexpr int ROWS = 10;

    SettingScreen();
    ~SettingScreen() override;

    void refresh(const QVariant&) override {}

    ListQX& list() const { return *list_; }
    display::ToggleSwitch* scoreSwitch() const { return switch_.get(); }
    display::Button* classButton() const { return classButton_.get(); }

protected:
    void update() override;
    void leftStage() override;

private:
    std::vector<SettingRow> rows();
    std::unique_ptr<display::Sprite> arrow() const;
    std::unique_ptr<display::Button> makeClassButton();
    std::unique_ptr<display::ToggleSwitch> makeScoreSwitch();
    void onRow(int index);

    SettingController controller_;
    ListQX* list_;
    Weak<display::ToggleSwitch> switch_;
    Weak<display::Button> classButton_;
};

} // namespace oralnest
