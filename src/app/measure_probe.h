#pragma once

#include "app/startup.h"
#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/stage.h"

#include <memory>

namespace oralnest {

/// Lets a benchmark measure the app from outside. With ORALNEST_PROBE_FIRST_FRAME set, prints
/// "first-frame NS", the steady clock's time in nanoseconds, once the first screen has been built and a frame
/// drawn with it. With ORALNEST_PROBE_IDLE_MS also set, it then waits until start-up has landed and a second
/// has passed, counts the frames drawn over that many idle milliseconds and prints "idle-frames N". Then the
/// app ends.
class MeasureProbe : public Owner {
public:
    /// A probe when the environment asks for one.
    static std::unique_ptr<MeasureProbe> fromEnvironment(display::Stage& stage, StartUp& startUp);

    MeasureProbe(display::Stage& stage, StartUp& startUp, std::optional<Millis> idle);

private:
    void poll();
    void countIdleFrames();
    static void say(const QByteArray& line);

    display::Stage& stage_;
    std::optional<Millis> idle_;
    std::optional<int> framesWhenBuilt_;
    bool landed_ = false;
    bool drawn_ = false;
    Timer poll_;
};

} // namespace oralnest
