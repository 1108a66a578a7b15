#pragma once

#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QUrl>

#include <memory>

namespace oralnest::server {
class LocalServer;
}

namespace oralnest::test {

/// The whole app as a pupil meets it: the real start-up on this test's data folder, talking to a local server
/// in the same process over loopback, with a fake microphone that says what the test tells it. Time is
/// virtual, so waits and time-outs take no real time.
class App {
public:
    struct Options {
        QSize size{640, 920};
        /// Start the local server (its data in the test's scratch folder).
        bool withServer = true;
    };

    App() : App(Options{}) {}
    explicit App(Options options);
    ~App();

    Ui& ui() { return *ui_; }
    FakeSoundDevice& sound() { return *sound_; }
    QUrl serverAddress() const;

    /// Runs until start-up has opened its first screen and the launch image has gone.
    void waitUntilReady();
    /// The id of the current screen.
    QString screen() const;
    /// Lets time pass until the screen of `id` is current and its change has completed.
    [[nodiscard]] bool waitForScreen(const QString& id, Millis limit = 30s);

    /// Ends this app and runs the test `suite.DISABLED_name` of this test program in a new process, as a
    /// restarted app on the same data folder and the same server; true when that test passed. The new process
    /// knows nothing but what the app stored, as after a real restart.
    [[nodiscard]] bool restartInto(const QString& suite, const QString& name);

private:
    void start();
    void stop();
    static bool restarted();

    Options options_;
    std::unique_ptr<server::LocalServer> server_;
    std::shared_ptr<FakeSoundDevice> sound_;
    std::unique_ptr<Ui> ui_;
    struct Running;
    std::unique_ptr<Running> running_;
};

} // namespace oralnest::test
