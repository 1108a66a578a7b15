#pragma once

#include "account/profile_ui.h"
#include "account/register_controller.h"
#include "platform/display/button.h"
#include "platform/display/text_input.h"
#include "shell/screen_base_qx.h"

namespace oralnest {

/// The registration form: user name, password, "注册", a red message line and the agreement line that opens
/// the service agreement. Made anew for each visit; it builds itself once, when first shown.
class RegisterScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("registerScreen");
    static inline const QString TITLE = QStringLiteral("注册新账号");
    static inline const QString AGREEMENT = QStringLiteral("注册即表示已阅读并同意  \"OralNest用户协议\"");

    RegisterScreen();
    ~RegisterScreen() override;

    display::TextInput* nameInput() const { return name_; }
    display::TextInput* passwordInput() const { return password_; }
    FormMessage* messageLine() const { return message_; }

protected:
    void initialize() override;
    void leftStage() override;

private:
    void onRegister();
    void onAgreement(const display::TouchEvent& touch);

    RegisterController controller_;
    display::TextInput* name_ = nullptr;
    display::TextInput* password_ = nullptr;
    FormMessage* message_ = nullptr;
    display::TextField* agreement_ = nullptr;
};

} // namespace oralnest
