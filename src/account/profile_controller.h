#pragma once

#include "base/clock.h"
#include "remote/service_event.h"
#include "shell/controller_base.h"

namespace oralnest {

/// The profile's logic: on leaving, sends the real name to the server, stores the name that it returns and
/// goes back; without an answer it goes to the screen recorded as previous after the time-out.
class ProfileController : public ControllerBase {
public:
    static constexpr Millis TIMEOUT = 10s;

    ProfileController();
    ~ProfileController() override;

    void updateStudentData(const QString& realname);
    void dispose() override;

private:
    void onReply(const ServiceEvent& event);
    void onTimeout();

    Owner reply_;
    Timer timeout_;
};

} // namespace oralnest
