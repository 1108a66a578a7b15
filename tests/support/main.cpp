/*
 * Prepares one process for the tests, runs them and returns their result. The environment is set
 * before the application object exists, because Qt reads the platform choice while constructing
 * it. The clock and data folder follow, before the first test runs.
 */
#include "base/clock.h"
#include "platform/net/http.h"
#include "platform/system/folders.h"
#include "support/environment.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace oralnest;

namespace {

// Keeps a value that the caller's environment already holds.
void setDefault(const char* variable, const QByteArray& value) {
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, value);
}

} // namespace

// Every test starts offscreen, on virtual time, in China's time zone, with an empty data folder of its own.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    const QDir scratch = test::scratchDir();
    // The sign follows POSIX, where -8 means eight hours ahead of UTC.
    qputenv("TZ", "CST-8");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("XDG_RUNTIME_DIR", scratch.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ORALNEST_TEST_PLATFORM", "offscreen").toUtf8());
    setDefault("QT_QUICK_BACKEND", "software");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QGuiApplication application(argc, argv);
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    Folders::setDataDir(scratch.filePath("data"));
    Folders::storage().mkpath(".");
    Folders::documents().mkpath(".");
    const int result = RUN_ALL_TESTS();
    Http::closeAll();
    return result;
}
