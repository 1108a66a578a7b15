/*
 * Records when callbacks run and compares exact milliseconds, for Clock timers, frame timers and
 * background results. Callbacks given to Clock::after(), TimerManager and runInBackground() are
 * tied to an Owner, and two tests pass an Owner that is already gone to show that its callback is
 * dropped.
 */
#include "base/action.h"
#include "base/background.h"
#include "base/timer_manager.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

struct Stopwatch : Owner {
    void lap() { laps.push_back((Clock::elapsed() - start).count()); }
    // Removes its own registration from inside the callback, so it runs once although the timer
    // repeats.
    void lapOnce() {
        lap();
        TimerManager::instance().deleteTimerEvent(this, &Stopwatch::lapOnce);
    }
    Millis start = Clock::elapsed();
    std::vector<qint64> laps;
};

TEST(Clock, FiresTimersAtTheirMomentUnlessStoppedOrOrphaned) {
    Stopwatch watch;
    Timer repeating;
    repeating.repeat(40ms, [&] { watch.lap(); });
    // The stop at 100 ms comes before the third repeat due at 120 ms, hence the laps 40, 80, 100.
    Clock::after(100ms, watch, [&] {
        watch.lap();
        repeating.stop();
    });
    // The temporary Owner dies at the end of this statement, before the 10 ms are up.
    Clock::after(10ms, Owner(), [] { FAIL(); });
    const qint64 before = getTimestamp();
    test::wait(30s);
    EXPECT_THAT(watch.laps, ElementsAre(40, 80, 100));
    EXPECT_EQ(getTimestamp(), before + 30);
}

TEST(Clock, AFailedActionIsReportedAndLaterTimersStillFire) {
    Stopwatch watch;
    setActionErrorHandler([&](const ActionError&) { watch.lap(); });
    Clock::after(1ms, watch, [] { throw ActionError("disk full"); });
    Clock::after(2ms, watch, [&] { watch.lap(); });
    test::wait(2ms);
    EXPECT_THAT(watch.laps, ElementsAre(1, 2));
}

TEST(TimerManager, FiresOnTheFirstFrameAfterEachIntervalAndLetsFramesStop) {
    auto& timer = TimerManager::instance();
    Stopwatch repeating, single;
    timer.addTimerEvent(500ms, &repeating, &Stopwatch::lap);
    // Adding the same method twice and deleting it once leaves one registration: none would give
    // no laps, and two would give each lap twice.
    timer.addTimerEvent(500ms, &repeating, &Stopwatch::lap);
    timer.deleteTimerEvent(&repeating, &Stopwatch::lap);
    timer.addTimerEvent(100ms, &single, &Stopwatch::lapOnce);
    test::wait(1100ms);
    // Laps fall on frames, here multiples of 16 ms, so 500 is first passed at 32 * 16 = 512. The
    // next interval counts from that lap: 512 + 500 = 1012 is first passed at 1024, whereas
    // counting from 1000 would give 1008.
    EXPECT_THAT(repeating.laps, ElementsAre(512, 1024));
    EXPECT_THAT(single.laps, ElementsAre(112));

    repeating.cancelAll();
    test::wait(FrameTicker::INTERVAL);
    EXPECT_FALSE(FrameTicker::instance().ticking());
}

TEST(Background, DeliversAResultOnlyToALivingOwner) {
    std::vector<int> results;
    const auto keep = [&](int result) { results.push_back(result); };
    runInBackground(
        Owner(), [] { return 1; }, keep);
    runInBackground(
        Owner::app(), [] { return 2; }, keep);
    test::settle();
    EXPECT_THAT(results, ElementsAre(2));
}

} // namespace
} // namespace oralnest
