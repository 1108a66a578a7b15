#pragma once

#include "account/class_controller.h"
#include "platform/display/text_input.h"
#include "shell/screen.h"

namespace oralnest {

/// Joining a class by its number: the input, a red message line, "确定" and "没有班级号", which leads back to
/// the settings list. Made anew for each visit.
class ClassScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("classScreen");
    static inline const QString TITLE = QStringLiteral("加入班级");

    ClassScreen();
    ~ClassScreen() override;

    display::TextInput* input() const { return input_; }
    FormMessage* messageLine() const { return message_; }

protected:
    void initialize() override;
    void leftStage() override;

private:
    void onConfirm();
    void toSettings();

    ClassController controller_;
    display::TextInput* input_ = nullptr;
    FormMessage* message_ = nullptr;
};

} // namespace oralnest
