#pragma once

#include "account/login_controller.h"
#include "shell/screen_base_qx.h"

namespace oralnest {

namespace display {
class TextInput;
}

/// The login form: user name, password, "登录", and the ways to registration and the find-password notice.
class LoginScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("loginScreen");

    LoginScreen();
    ~LoginScreen() override;

    display::TextInput* nameInput() const { return name_; }
    display::TextInput* passwordInput() const { return password_; }

protected:
    void initialize() override;
    void leftStage() override;
    void backed() override;

private:
    void build();
    void tapLogin();

    LoginController controller_;
    display::TextInput* name_ = nullptr;
    display::TextInput* password_ = nullptr;
};

} // namespace oralnest
