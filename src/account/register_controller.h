#pragma once

#include "account/profile_ui.h"
#include "base/clock.h"
#include "remote/service_event.h"
#include "shell/controller_base.h"

namespace oralnest {

/// The registration's logic: checks name and password on the device, sends them, and on success stores the
/// new pupil and leads on to school choice; a refusal shows the server's text.
class RegisterController : public ControllerBase {
public:
    /// Between the stored registration and the change to school choice.
    static constexpr Millis FOLLOW_UP_DELAY = 500ms;
    /// Said when an answer of the server cannot be read as a new account.
    static inline const QString REGISTER_FAILED = QStringLiteral("注册失败，请稍后再试");

    RegisterController();
    ~RegisterController() override;

    /// Sends the registration when both texts pass the rules, else writes the first broken rule's message
    /// into `message`.
    void registerStudent(const QString& name, const QString& password, FormMessage& message);
    void dispose() override;

private:
    void onRegistered(const ServiceEvent& event);

    Weak<FormMessage> message_;
    Owner reply_;
    Timer followUp_;
};

} // namespace oralnest
