/*
 * Reads the command line, checks the folders and the start-up files, and then hands over to
 * StartUp and the event loop. Each check ends the process with a message and an exit code before
 * any window exists, so later code can count on writable data folders and on the listed files
 * being present.
 */
#include "app/measure_probe.h"
#include "app/options.h"
#include "app/startup.h"
#include "native/network/network_extension.h"
#include "native/services/services_extension.h"
#include "native/sound/speech_extension.h"
#include "platform/device/device.h"
#include "platform/net/http.h"
#include "platform/system/folders.h"
#include "platform/system/settings.h"

#include <QGuiApplication>

#include <cstdio>

using namespace oralnest;

namespace {

void say(const QString& text, FILE* stream) {
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

/// The start-up files that the app cannot do without; the build makes them.
std::optional<QString> missingStartupFile() {
    static const QStringList files{
        "data107.db",
        "atlas/ui.xml",
        "atlas/animation.xml",
        "qx/tarvexland/code/proxy/data/library.xml",
        "qx/tarvexland/code/libs/img/cover/img.xml",
        "qx/tarvexland/code/libs/img/zimu.png",
        "qx/tarvexland/code/libs/img/setIcon.png",
        "qx/tarvexland/code/libs/img/unit.png",
    };
    // Stops at the first file that is absent, so the message names one path even when several are
    // missing.
    for (const QString& file : files)
        if (!Folders::application().exists(file))
            return Folders::application().filePath(file);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object exists because parseOptions() answers --version from it;
    // --help and --version thus return without a QGuiApplication being made.
    QCoreApplication::setApplicationVersion(ORALNEST_VERSION);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = parseOptions(arguments);
    if (const auto* exit = std::get_if<EarlyExit>(&parsed)) {
        say(exit->text, exit->exitCode == 0 ? stdout : stderr);
        return exit->exitCode;
    }
    const Options& options = std::get<Options>(parsed);

    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("OralNest");
    QGuiApplication::setApplicationVersion(ORALNEST_VERSION);
    // Comes before the loop below, so that the folders it prepares follow the chosen directory.
    if (!options.dataDir.isEmpty())
        Folders::setDataDir(options.dataDir);
    for (const QDir& folder : {Folders::storage(), Folders::documents()})
        if (const auto problem = prepareDataDir(folder.path())) {
            say(*problem, stderr);
            return 1;
        }
    if (const auto missing = missingStartupFile()) {
        say("oralnest: the application folder is incomplete, " + *missing +
                " is missing; build the app again",
            stderr);
        return 1;
    }
    // Has to come before StartUp is built, since start-up sets up the services.
    if (options.server)
        Settings::setServer(*options.server);

    registerSpeechExtension();
    registerServicesExtension();
    registerNetworkExtension();

    Device::setScreen(options.size);
    display::Stage stage({.size = options.size});
    StartUp startUp(stage);
    // Null unless the environment asks for it. Being declared last it is destroyed first, while
    // the stage it refers to still exists.
    const auto probe = MeasureProbe::fromEnvironment(stage, startUp);
    const int result = QGuiApplication::exec();
    Http::closeAll();
    return result;
}
