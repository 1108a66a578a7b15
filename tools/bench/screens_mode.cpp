// The whole app in this process on the harness, drawn with OpenGL: the tour, each registered screen's build,
// and the memory after the tour and over further rounds of every screen.
#include "app/screens.h"
#include "base/clock.h"
#include "figure.h"
#include "modes.h"
#include "platform/display/stage.h"
#include "platform/system/folders.h"
#include "platform/system/settings.h"
#include "process.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "tour.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <malloc.h>

namespace oralnest::bench {
namespace {

void say(const QString& key, const QString& value) {
    std::printf("%s %s\n", key.toUtf8().constData(), value.toUtf8().constData());
    std::fflush(stdout);
}

/// How many rounds of the screens measure each build, of which the median counts.
constexpr int MEASURED_ROUNDS = 5;

/// Draws one frame of the stage: the renderer releases the textures of deleted pictures only at the end of
/// a frame.
void drawFrame(display::Stage& stage) {
    const int frames = stage.framesDrawn();
    if (auto* window = qobject_cast<QQuickWindow*>(stage.window()))
        window->update();
    const QDeadlineTimer deadline(5000);
    while (stage.framesDrawn() == frames && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// Resident and proportional memory ("RSS PSS", kB) once what is pending has been handled and deleted, a
/// frame drawn and the allocator has handed back its free pages.
QString settledMemory(display::Stage& stage) {
    test::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drawFrame(stage);
    malloc_trim(0);
    const Memory memory = memoryOfThisProcess();
    return QString("%1 %2").arg(memory.rss).arg(memory.pss);
}

/// Whether the screen of `id` is shown and its change has completed.
bool arrived(const QString& id) {
    const display::ScreenNavigator* navigator = ScreenManager::navigator();
    return ScreenManager::PAGE_CUR == id && navigator && navigator->activeScreenId() == id &&
           !navigator->isTransitioning();
}

/// Goes to the screen of `id` and waits until it stands and a frame shows it; the real milliseconds that
/// took, or none when it never arrived.
std::optional<double> visit(display::Stage& stage, const QString& id) {
    const qint64 start = steadyNanos();
    ScreenManager::gotoScreen(id, AppScreens::sharedClassOf(id));
    if (!test::waitUntil([&] { return arrived(id); }, 20s))
        return std::nullopt;
    drawFrame(stage);
    const double took = double(steadyNanos() - start) / 1e6;
    // A pupil spends time on a screen: what finished animations and stopped timers leave is cleared as time
    // passes, and would otherwise pile up as growth that the app never has.
    test::wait(100ms);
    return took;
}

/// Closes whatever popups a visit left, as a pupil would before going on.
void closePopups() {
    for (int i = 0; i < 10 && !PopupManager::popups().empty(); ++i) {
        PopupManager::close(*PopupManager::popups().back());
        test::settle();
    }
}

/// Rounds of every registered screen; the builds of the first few are kept, each screen's in `builds`.
void goRound(display::Stage& stage, int round, std::map<QString, std::vector<double>>& builds) {
    for (const ScreenRegistration& registration : AppScreens::registrations()) {
        const auto took = visit(stage, registration.id);
        if (!took)
            say("failure", "round " + QString::number(round) + " never reached " + registration.id);
        else if (round <= MEASURED_ROUNDS)
            builds[registration.id].push_back(*took);
        closePopups();
    }
}

void sayBuilds(const std::map<QString, std::vector<double>>& builds) {
    for (const ScreenRegistration& registration : AppScreens::registrations()) {
        const auto found = builds.find(registration.id);
        say("build", registration.id + ' ' +
                         (found == builds.end() ? "never" : QString::number(median(found->second), 'f', 2)));
    }
}

/// The process as the measurements need it: drawing on virtual time, data in the scratch folder.
void prepareProcess() {
    qputenv("TZ", "CST-8");
    qputenv("LC_ALL", "C.UTF-8");
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    Folders::setDataDir(test::scratchDir().filePath("data"));
    Folders::storage().mkpath(".");
    Folders::documents().mkpath(".");
}

} // namespace

int runColdScreens(int argc, char** argv) {
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    prepareProcess();
    try {
        test::App app;
        app.waitUntilReady();
        ScreenManager::navigator()->transitionDuration = 0ms;
        for (const ScreenRegistration& registration : AppScreens::registrations()) {
            const auto took = visit(app.ui().stage(), registration.id);
            say("cold", registration.id + ' ' + (took ? QString::number(*took, 'f', 2) : "never"));
            closePopups();
        }
    } catch (const std::exception& error) {
        say("failure", QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

int runScreens(int argc, char** argv, const QStringList& arguments) {
    const int rounds = std::max(arguments.value(0).toInt(), 0);
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    prepareProcess();
    bool measured = false;
    const auto measure = [&](test::App& app) {
        measured = true;
        closePopups();
        display::Stage& stage = app.ui().stage();
        say("memory-after-tour", settledMemory(stage));
        // Changes of screen are immediate, so that a build is not mixed with the frames of a slide.
        ScreenManager::navigator()->transitionDuration = 0ms;
        std::map<QString, std::vector<double>> builds;
        for (int round = 1; round <= rounds + 1; ++round) {
            goRound(stage, round, builds);
            if (round == 1)
                say("memory-after-first-round", settledMemory(stage));
            if (round == std::min(rounds + 1, MEASURED_ROUNDS))
                sayBuilds(builds);
        }
        say("memory-after-rounds", settledMemory(stage));
    };
    const QStringList failures = tour::run({.out = test::scratchDir().filePath("tour"), .atEnd = measure});
    for (const QString& failure : failures)
        say("failure", "the tour: " + failure);
    return failures.isEmpty() && measured ? 0 : 1;
}

} // namespace oralnest::bench
