#pragma once

#include "base/clock.h"
#include "platform/net/amf/amf_value.h"
#include "shell/controller_base.h"

#include <QString>

#include <optional>

namespace oralnest {

/// The login's logic: sends the pupil's name and password, stores what a successful reply gives (grade and
/// class, the pupil row, the book's name, the school row, the state record), fetches the pupil again and
/// leads on to school choice, the grade screen or the unit list. A refusal shows the server's text.
class LoginController : public ControllerBase {
public:
    /// The delay between the stored login and the follow-up call.
    static constexpr Millis FOLLOW_UP_DELAY = 500ms;
    /// Said when an answer of the server cannot be read as a login.
    static inline const QString LOGIN_FAILED = QStringLiteral("登录失败，请稍后再试");

    LoginController();
    ~LoginController();

    void login(const QString& name, const QString& password);
    /// Ends the subscriptions and drops a follow-up still to come.
    void dispose() override;

    /// The screen that a finished login leads to, by the rules of the stored pupil.
    static QString nextScreen(const QString& classNo);

private:
    void onLogin(const AmfValue& reply);
    void onStudent(const AmfValue& reply);
    void store(const AmfValue& results);
    void goOn();

    QString classNo_ = QStringLiteral("0");
    Owner loginWait_;
    Owner followUp_;
};

/// Grade and class as [grade, class number] for the grade screen, from the starting year; nothing unless both
/// are above 0.
std::optional<QVariantList> gradeEntry(qint64 year, qint64 classNo, int currentYear);

} // namespace oralnest
