#pragma once

#include "account/profile_controller.h"
#include "platform/display/list.h"
#include "shell/screen.h"

namespace oralnest {

/// The pupil's profile: user name and real name as plain text, and the password change. Its back button
/// sends the real name to the server before it goes back. Made anew for each visit.
class ProfileScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("profileScreen");
    static inline const QString TITLE = QStringLiteral("个人资料");
    static constexpr double ROW_HEIGHT = 100;
    enum Row { USERNAME, REALNAME, PASSWORD };

    ProfileScreen();
    ~ProfileScreen() override;

    display::List* list() const { return list_; }

protected:
    void initialize() override;
    void leftStage() override;

private:
    std::unique_ptr<display::Sprite> row(int index) const;
    void onRow(int index);
    void back();

    ProfileController controller_;
    display::List* list_ = nullptr;
    QString realname_;
    bool leaving_ = false;
};

} // namespace oralnest
