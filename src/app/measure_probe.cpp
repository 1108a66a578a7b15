#include "app/measure_probe.h"

#include "shell/screen_manager.h"
#include "shell/ui_manager.h"

#include <QGuiApplication>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace oralnest {

std::unique_ptr<MeasureProbe> MeasureProbe::fromEnvironment(display::Stage& stage, StartUp& startUp) {
    if (!qEnvironmentVariableIsSet("ORALNEST_PROBE_FIRST_FRAME"))
        return nullptr;
    bool ok = false;
    const int idle = qEnvironmentVariableIntValue("ORALNEST_PROBE_IDLE_MS", &ok);
    return std::make_unique<MeasureProbe>(stage, startUp,
                                          ok && idle > 0 ? std::optional(Millis(idle)) : std::nullopt);
}

MeasureProbe::MeasureProbe(display::Stage& stage, StartUp& startUp, std::optional<Millis> idle)
    : stage_(stage), idle_(idle) {
    startUp.onReady = [this] { landed_ = true; };
    // The navigator comes into being during start-up, so it is looked at rather than listened to.
    poll_.repeat(1ms, [this] { poll(); });
}

void MeasureProbe::say(const QByteArray& line) {
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

void MeasureProbe::poll() {
    if (!drawn_) {
        const display::ScreenNavigator* navigator = ScreenManager::navigator();
        if (!framesWhenBuilt_ && navigator && navigator->activeScreen() && !navigator->isTransitioning()) {
            // A frame drawn from now on shows the built screen; one is asked for, in case the screen was
            // drawn just before its change completed and nothing else moves.
            framesWhenBuilt_ = stage_.framesDrawn();
            stage_.window()->requestUpdate();
        }
        if (!framesWhenBuilt_ || stage_.framesDrawn() <= *framesWhenBuilt_)
            return;
        drawn_ = true;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        say("first-frame " + QByteArray::number(qint64(std::chrono::nanoseconds(now).count())));
        if (!idle_) {
            poll_.stop();
            QCoreApplication::exit(0);
        }
        return;
    }
    // Idle means after the launch image's fade has ended, however slowly this machine draws it.
    if (landed_ && !UiManager::landing()) {
        poll_.stop();
        Clock::after(1s, *this, [this] { countIdleFrames(); });
    }
}

void MeasureProbe::countIdleFrames() {
    const int before = stage_.framesDrawn();
    Clock::after(*idle_, *this, [this, before] {
        say("idle-frames " + QByteArray::number(stage_.framesDrawn() - before));
        QCoreApplication::exit(0);
    });
}

} // namespace oralnest
