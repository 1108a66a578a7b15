/*
 * Reads a course from the folder named on the command line, then either only checks it or builds
 * from it. Qt is set up first and the options are parsed with the running application. The exit
 * code is 0 on success, 1 for a CourseError and 2 when the source folder or one of the needed
 * folder options is not given as expected.
 */
#include "course/build.h"
#include "course/check.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <iostream>

using namespace oralnest::course;

namespace {

// Installing null keeps Qt's own handler and returns a pointer to it, which quietHandler forwards
// to.
const QtMessageHandler qtDefault = qInstallMessageHandler(nullptr);

/// A build step has no session, so Qt's notice about the missing runtime folder is only noise.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        qtDefault(type, context, message);
}

} // namespace

// Turns the course sources into the packages, the catalogue, the covers, the tables and the sounds.
int main(int argc, char** argv) {
    qInstallMessageHandler(quietHandler);
    // Must come before the application object, which picks its platform plugin on construction.
    // Offscreen lets it start without a display, and a value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Builds the sample course from its text sources.");
    options.addPositionalArgument("sources", "the folder of the course sources");
    const QCommandLineOption app("app", "the application folder", "folder");
    const QCommandLineOption server("server", "the local server's folder", "folder");
    const QCommandLineOption generated("generated", "the folder of generated build files", "folder");
    const QCommandLineOption cache("cache", "where spoken recordings are kept between builds", "folder");
    const QCommandLineOption checkOnly("check", "only check the sources");
    options.addOptions({app, server, generated, cache, checkOnly});
    options.addHelpOption();
    options.process(application);
    if (options.positionalArguments().size() != 1)
        options.showHelp(2);
    try {
        const Course course = readCourse(options.positionalArguments().front());
        // Checking needs only the sources, so it returns before the four folders are demanded.
        if (options.isSet(checkOnly)) {
            check(course);
            return 0;
        }
        for (const auto& option : {app, server, generated, cache})
            if (!options.isSet(option))
                options.showHelp(2);
        build(course,
              {options.value(app), options.value(server), options.value(generated), options.value(cache)});
    } catch (const CourseError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
