/*
 * Holds the bench's arithmetic and wording to fixed numbers, then starts the real app as a child
 * process and reads the values it reports under names such as first-frame. The probe tests share
 * one launcher, which hands its settings to the app through environment variables. They wait for
 * the reported values first and call finish last, so a value that never comes fails with the app's
 * error output beside it.
 */
#include "figure.h"
#include "process.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace oralnest::bench {
namespace {

using namespace std::chrono_literals;

struct Case {
    double measured, yardstick, limit;
    QString failure;
    bool ok;
};

TEST(Figure, PassesUpToItsLimitAndMissesBeyondOrWithoutAYardstick) {
    // By these rows a figure passes when measured / yardstick is at most the limit: 400 / 100 = 4
    // meets a limit of 4, while 401 / 100 = 4.01 does not. A yardstick of 0 gives no ratio and
    // misses, and a failure text misses even at 1 / 100 = 0.01.
    const std::vector<Case> cases{
        {400, 100, 4, {}, true},      {401, 100, 4, {}, false}, {0, 1, 0, {}, true},
        {1, 1, 0, {}, false},         {5, 0, 4, {}, false},     {1, 100, 4, "the app never drew", false},
        {104.9, 100, 1.05, {}, true},
    };
    for (const Case& each : cases) {
        const Figure figure{.name = "start",
                            .measured = each.measured,
                            .yardstick = each.yardstick,
                            .limit = each.limit,
                            .failure = each.failure};
        EXPECT_EQ(figure.ok(), each.ok) << each.measured << " / " << each.yardstick << " <= " << each.limit;
        EXPECT_TRUE(describe(figure).endsWith(each.ok ? "ok" : "MISS")) << describe(figure).toStdString();
    }
}

TEST(Figure, TheLineGivesMeasuredYardstickRatioAndLimit) {
    const QString line = describe(
        {.name = "start to first screen built", .measured = 450, .yardstick = 150, .limit = 4, .unit = "ms"});
    EXPECT_TRUE(line.startsWith("start to first screen built")) << line.toStdString();
    for (const char* part : {"450 ms", "150 ms", "3.000", "<= 4", " ok"})
        EXPECT_TRUE(line.contains(part)) << line.toStdString() << " lacks " << part;
}

TEST(Median, OfOddEvenAndNoValues) {
    EXPECT_EQ(median({3, 1, 2}), 2);
    // Sorted, the values are 1, 2, 3, 4, and the two in the middle average to (2 + 3) / 2 = 2.5.
    EXPECT_EQ(median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(median({}), 0);
}

/// The app started as the bench starts it, drawing offscreen, with a server address that nothing answers.
Child startApp(const QString& idleMillis) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORALNEST_PROBE_FIRST_FRAME", "1");
    if (!idleMillis.isEmpty())
        environment.insert("ORALNEST_PROBE_IDLE_MS", idleMillis);
    // The idle time is part of the folder name, so the two probes keep their data apart, in app-
    // and app-1500.
    const QString data = test::scratchDir().filePath("app-" + idleMillis);
    return Child(ORALNEST_APP_PROGRAM, {"--data-dir", data, "--server", "http://127.0.0.1:9/"}, environment);
}

TEST(Probe, TheAppStampsItsFirstScreensFrameAndEnds) {
    Child app = startApp({});
    const auto stamp = app.waitFor("first-frame", 60s);
    ASSERT_TRUE(stamp) << app.errors().toStdString();
    // These bounds make sense only if the stamp, the start and the present are nanoseconds of one
    // clock that both processes share.
    EXPECT_GT(stamp->toLongLong(), app.startedAt());
    EXPECT_LT(stamp->toLongLong(), steadyNanos());
    EXPECT_TRUE(app.finish(30s)) << app.errors().toStdString();
}

TEST(Probe, AnIdleAppAfterLandingDrawsNoFrames) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the idle app on the software renderer draws a few frames a second, which neither
    // the optimised nor the debug build does, loaded or not; the figure is one of the optimised build.
    GTEST_SKIP() << "idle frames are counted in builds without the sanitizers";
#endif
    Child app = startApp("1500");
    ASSERT_TRUE(app.waitFor("first-frame", 60s)) << app.errors().toStdString();
    const auto frames = app.waitFor("idle-frames", 60s);
    ASSERT_TRUE(frames) << app.errors().toStdString();
    EXPECT_EQ(frames->toInt(), 0);
    EXPECT_TRUE(app.finish(30s));
}

} // namespace
} // namespace oralnest::bench
