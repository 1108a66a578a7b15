/*
 * Runs the whole app inside a test process, and once more in a child process to imitate a restart.
 * The constructor settles the server address, the fake sound and the extensions before start()
 * builds the Ui and the start-up on its stage. A child finds the scratch folder and server address
 * in its environment, so it works on its parent's data.
 */
#include "support/app/app_harness.h"

#include "app/startup.h"
#include "native/network/network_extension.h"
#include "native/services/services_extension.h"
#include "platform/system/key_value_store.h"
#include "platform/system/settings.h"
#include "server/local_server.h"
#include "shell/screen_manager.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <QProcess>

#include <stdexcept>

namespace oralnest::test {

struct App::Running {
    std::unique_ptr<StartUp> startUp;
    bool ready = false;
};

namespace {

// Holds the server's address for a child process; its mere presence marks the process as a
// restarted app.
const char* const SERVER_VARIABLE = "ORALNEST_TEST_SERVER";

} // namespace

bool App::restarted() {
    return qEnvironmentVariableIsSet(SERVER_VARIABLE);
}

App::App(Options options) : options_(options) {
    // A restarted app uses its parent's server whatever `withServer` says, and starts none of its
    // own.
    if (restarted()) {
        Settings::setServer(QUrl(qEnvironmentVariable(SERVER_VARIABLE)));
    } else if (options_.withServer) {
        server::ServerFolders folders{scratchDir().filePath("server"),
                                      server::ServerFolders::installedShare()};
        folders.data.mkpath(".");
        server_ = std::make_unique<server::LocalServer>(folders);
        if (!server_->start())
            throw std::runtime_error("the local server did not start");
        Settings::setServer(server_->address());
    }
    sound_ = useFakeSound();
    registerServicesExtension();
    registerNetworkExtension();
    start();
}

App::~App() {
    stop();
}

QUrl App::serverAddress() const {
    if (restarted())
        return QUrl(qEnvironmentVariable(SERVER_VARIABLE));
    return server_ ? server_->address() : QUrl();
}

void App::start() {
    ui_ = std::make_unique<Ui>(options_.size);
    running_ = std::make_unique<Running>();
    running_->startUp = std::make_unique<StartUp>(ui_->stage());
    // Captures the Running object itself, which owns this callback's start-up and so outlives it.
    running_->startUp->onReady = [running = running_.get()] { running->ready = true; };
}

void App::stop() {
    // The start-up goes first, as it was built on the stage of the Ui.
    running_.reset();
    ui_.reset();
}

void App::waitUntilReady() {
    if (!waitUntil([this] { return running_->ready; }))
        throw std::runtime_error("the app never opened its first screen");
    ui_->step(1s);
}

QString App::screen() const {
    return ScreenManager::PAGE_CUR.value_or(QString());
}

bool App::waitForScreen(const QString& id, Millis limit) {
    const bool arrived = waitUntil(
        [&] {
            // The current id alone is not enough: the navigator must show the same screen with its
            // transition over.
            const auto* navigator = ScreenManager::navigator();
            return screen() == id && navigator && navigator->activeScreenId() == id &&
                   !navigator->isTransitioning();
        },
        limit);
    ui_->step(500ms);
    return arrived;
}

bool App::restartInto(const QString& suite, const QString& name) {
    // Ended before the child starts, so that two apps never work on the same data folder at once.
    stop();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(SCRATCH_VARIABLE, scratchDir().path());
    if (server_)
        environment.insert(SERVER_VARIABLE, server_->address().toString());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The DISABLED_ prefix keeps the second half out of ordinary runs; the flag and the exact
    // filter run just that test.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=" + suite + ".DISABLED_" + name});
    // This process keeps serving the restarted app while it runs.
    const bool ended = spinUntil([&] { return child.state() == QProcess::NotRunning; });
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace oralnest::test
