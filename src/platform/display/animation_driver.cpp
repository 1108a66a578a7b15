#include "platform/display/animation_driver.h"

#include "base/clock.h"
#include "base/frame_ticker.h"

#include <QAnimationDriver>
#include <QCoreApplication>

namespace oralnest::display {
namespace {

/// Advances on the frame event while Qt has animations running, and ticks not at all otherwise.
class ClockAnimationDriver : public QAnimationDriver {
public:
    using QAnimationDriver::QAnimationDriver;

    qint64 elapsed() const override { return (Clock::elapsed() - start_).count(); }

protected:
    void start() override {
        start_ = Clock::elapsed();
        QAnimationDriver::start();
        FrameTicker::instance().addListener(frames_, [this] { advance(); });
    }

    void stop() override {
        frames_.cancelAll();
        QAnimationDriver::stop();
    }

private:
    Millis start_{};
    Owner frames_;
};

ClockAnimationDriver* installed = nullptr;

// Gone before the application takes its event loop down, which Qt's timers still need while it uninstalls.
void removeDriver() {
    delete installed;
    installed = nullptr;
}

} // namespace

void installClockAnimationDriver() {
    if (installed)
        return;
    installed = new ClockAnimationDriver(QCoreApplication::instance());
    installed->install();
    qAddPostRoutine(removeDriver);
}

} // namespace oralnest::display
