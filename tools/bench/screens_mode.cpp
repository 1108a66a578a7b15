// The whole app in this process on the harness, drawn with OpenGL: the tour, each registered screen's build,
// and the memory after the tour and after further rounds of every screen.
#include "app/screens.h"
#include "base/clock.h"
#include "modes.h"
#include "own_tour.h"
#include "platform/display/stage.h"
#include "platform/system/folders.h"
#include "platform/system/settings.h"
#include "process.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/waiting.h"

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

/// Resident memory once what is pending has been handled and the allocator has handed back its free pages.
qint64 settledMemory() {
    test::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return memoryOfThisProcess().rss;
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
    const int frames = stage.framesDrawn();
    if (auto* window = qobject_cast<QQuickWindow*>(stage.window()))
        window->update();
    const QDeadlineTimer deadline(5000);
    while (stage.framesDrawn() == frames && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(steadyNanos() - start) / 1e6;
}

/// Closes whatever popups a visit left, as a pupil would before going on.
void closePopups() {
    for (int i = 0; i < 10 && !PopupManager::popups().empty(); ++i) {
        PopupManager::close(*PopupManager::popups().back());
        test::settle();
    }
}

} // namespace

int runScreens(int argc, char** argv, const QStringList& arguments) {
    if (arguments.size() < 3)
        return 2;
    const QUrl server(arguments[0]);
    const int rounds = arguments[1].toInt();
    const QString serverShare = arguments[2];
    qputenv("TZ", "CST-8");
    qputenv("LC_ALL", "C.UTF-8");
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    Folders::setDataDir(test::scratchDir().filePath("data"));
    Folders::storage().mkpath(".");
    Folders::documents().mkpath(".");
    Settings::setServer(server);
    try {
        test::App app(test::App::Options{.withServer = false});
        app.waitUntilReady();
        runOwnTour(app, serverShare);
        closePopups();
        display::Stage& stage = app.ui().stage();
        ScreenManager::navigator()->transitionDuration = 0ms;
        for (const ScreenRegistration& registration : AppScreens::registrations()) {
            const auto took = visit(stage, registration.id);
            say("build", registration.id + ' ' + (took ? QString::number(*took, 'f', 2) : "never"));
            closePopups();
        }
        say("memory-after-tour", QString::number(settledMemory()));
        for (int round = 0; round < rounds; ++round)
            for (const ScreenRegistration& registration : AppScreens::registrations()) {
                if (!visit(stage, registration.id))
                    say("failure",
                        "round " + QString::number(round + 1) + " never reached " + registration.id);
                closePopups();
            }
        say("memory-after-rounds", QString::number(settledMemory()));
    } catch (const std::exception& error) {
        say("failure", QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

} // namespace oralnest::bench
