#pragma once

#include "account/profile_ui.h"
#include "remote/service_event.h"
#include "shell/controller_base.h"

namespace oralnest {

/// The class joining's logic: binds the pupil to a class by its number and stores the class that the server
/// returns; a refusal is written into the form's message line.
class ClassController : public ControllerBase {
public:
    static inline const QString FAILED = QStringLiteral("加入失败，请输入正确的班级号");
    /// Said when the server's answer cannot be read as a class.
    static inline const QString UNREADABLE = QStringLiteral("加入失败，请稍后再试");

    ClassController();
    ~ClassController() override;

    void updateStudentData(int classNumber, FormMessage& message);
    void dispose() override;

    /// The input as a whole number: a fraction is cut off; a text that is no number, or a number too large
    /// for a whole number, gives 0.
    static int classNumberOf(const QString& text);

private:
    void onReply(const ServiceEvent& event);

    Weak<FormMessage> message_;
    Owner reply_;
};

} // namespace oralnest
