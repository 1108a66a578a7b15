// Measures the app's speed and memory, each figure beside a yardstick measured in the same run, and ends
// non-zero when a figure misses its limit. The yardstick is an empty Qt Quick window on OpenGL under X.
#include "figure.h"
#include "modes.h"
#include "platform/net/amf/amf_codec.h"
#include "process.h"
#include "virtual_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <set>

using namespace oralnest::bench;
using namespace std::chrono_literals;

namespace {

// How much is measured, in full or with --quick. The counts of starts are odd, so as long as no
// run fails their median is a value that was really measured rather than a mean of two.
struct Settings {
    bool quick = false;
    int startRuns() const { return quick ? 3 : 9; }
    int coldRuns() const { return quick ? 3 : 5; }
    int rounds() const { return quick ? 5 : 200; }
    std::chrono::milliseconds idle() const { return quick ? 2000ms : 4000ms; }
};

/// Everything that the measuring processes share.
struct Run {
    Settings settings;
    QString bin;
    // The folder and all that the measured programs leave in it are deleted when the Run is
    // destroyed.
    QTemporaryDir scratch;
    // The environment for programs that open windows. It and the server's address are filled in by
    // orchestrate() before the first measurement.
    QProcessEnvironment drawing;
    QString server;
    std::vector<Figure> figures;
    /// Results of the measuring processes by their key.
    std::map<QString, double> values;

    // The measuring modes live in this same executable, which starts itself again with a mode as
    // the first argument.
    QString self() const { return QCoreApplication::applicationFilePath(); }

    // The line is printed before the figure is moved into the list, since describe() needs it
    // whole. Flushing makes each result appear as soon as it is known, even when the output goes
    // to a pipe or file.
    void add(Figure figure) {
        std::printf("%s\n", describe(figure).toUtf8().constData());
        std::fflush(stdout);
        figures.push_back(std::move(figure));
    }
    // Records a figure that has a failure text in place of a value. ok() is false for it, so one
    // call is enough to make the program end non-zero.
    void miss(const QString& name, const QString& why) { add({.name = name, .failure = why}); }
};

double millisSince(const Child& child, const QString& stamp) {
    // Both stamps count nanoseconds and have to come from the same clock. They are subtracted as
    // integers, before the conversion to double, so no precision is lost: a difference of
    // 250,000,000 gives 250 ms.
    return double(stamp.toLongLong() - child.startedAt()) / 1e6;
}

/// A memory line's "RSS PSS" in MB.
std::pair<double, double> megabytes(const QString& line) {
    // The line holds kilobytes, so "204800 102400" becomes 200 and 100. A part that is absent or
    // not a number becomes 0, which the callers' checks for a yardstick above 0 can tell from a
    // real reading.
    const QStringList parts = line.split(' ');
    return {parts.value(0).toDouble() / 1024, parts.value(1).toDouble() / 1024};
}

/// One start of the yardstick: milliseconds to its first frame, and its memory.
std::optional<std::pair<double, std::pair<double, double>>> startYardstick(Run& run) {
    // The child has to report its frame, then its memory, and then finish. A start that fails in
    // any of these gives no value and stays out of the medians.
    Child child(run.self(), {"--yardstick"}, run.drawing);
    const auto frame = child.waitFor("first-frame", 60s);
    const auto memory = child.waitFor("memory", 10s);
    if (!frame || !memory || !child.finish(10s))
        return std::nullopt;
    return std::pair{millisSince(child, *frame), megabytes(*memory)};
}

/// One start of the real app on a fresh data folder: milliseconds to its first screen's first frame, and,
/// when `idle` is given, the frames drawn over that long idle after start-up has landed.
std::optional<std::pair<double, int>> startApp(Run& run, int number,
                                               std::optional<std::chrono::milliseconds> idle = {}) {
    // Works on a copy, so the probe variables reach this one child and not the other programs that
    // use run.drawing.
    QProcessEnvironment environment = run.drawing;
    environment.insert("ORALNEST_PROBE_FIRST_FRAME", "1");
    if (idle)
        environment.insert("ORALNEST_PROBE_IDLE_MS", QString::number(idle->count()));
    // The folder is fresh only as long as the caller passes a number it has not used before in
    // this run.
    const QString data = run.scratch.filePath(QString("app-%1").arg(number));
    Child child(run.bin + "/oralnest", {"--data-dir", data, "--server", run.server}, environment);
    const auto frame = child.waitFor("first-frame", 60s);
    if (!frame) {
        std::fprintf(stderr, "%s\n", child.errors().toUtf8().constData());
        return std::nullopt;
    }
    int frames = 0;
    if (idle) {
        // The child answers after the idle time has passed, so the wait is that time plus 30 s of
        // slack: 34 s for the full 4 s idle.
        const auto counted = child.waitFor("idle-frames", *idle + 30s);
        if (!counted)
            return std::nullopt;
        frames = counted->toInt();
    }
    child.finish(20s);
    return std::pair{millisSince(child, *frame), frames};
}

/// Process start to first frame, the app's against the yardstick's, alternating so that both meet the same
/// load; then the frames of an idle app.
double measureStarts(Run& run) {
    // Returns the yardstick's median start in milliseconds, against which screens and lessons are
    // later judged, or 0 when it never drew. It also leaves the yardstick's resident memory in
    // run.values for measureScreens().
    std::vector<double> yardstick, app, rss;
    for (int i = 0; i < run.settings.startRuns(); ++i) {
        if (const auto started = startYardstick(run)) {
            yardstick.push_back(started->first);
            rss.push_back(started->second.first);
        }
        if (const auto started = startApp(run, i))
            app.push_back(started->first);
    }
    // Stored before the early return below. When no start succeeded the median of nothing is 0,
    // and measureScreens() takes that as not measured.
    run.values["yardstick-rss"] = median(rss);
    if (yardstick.empty()) {
        run.miss("empty window: start to first frame", "the yardstick never drew");
        return 0;
    }
    if (app.empty())
        run.miss("start to first screen built", "the app never drew its first screen");
    else
        run.add({.name = QString("start to first screen built (median of %1)").arg(app.size()),
                 .measured = median(app),
                 .yardstick = median(yardstick),
                 .limit = 4,
                 .unit = "ms"});
    // One more start, apart from the timed ones. Its number follows the last one of the loop, so
    // it too gets a data folder of its own.
    const auto idle = startApp(run, run.settings.startRuns(), run.settings.idle());
    if (!idle)
        run.miss("frames while idle", "the app did not count them");
    else
        run.add({.name = QString("frames while idle over %1 s (vs 1 frame)")
                             .arg(run.settings.idle().count() / 1000.0),
                 .measured = double(idle->second),
                 .yardstick = 1,
                 .limit = 0,
                 .unit = ""});
    return median(yardstick);
}

/// Each screen's first build in an app just started, the median of a few such apps, by id; -1 for one that
/// never arrived.
std::map<QString, double> coldBuilds(Run& run) {
    // The times are gathered over several processes, because a screen can be built for the first
    // time only once in each.
    std::map<QString, std::vector<double>> times;
    std::set<QString> failed;
    for (int i = 0; i < run.settings.coldRuns(); ++i) {
        Child child(run.self(), {"--cold-screens"}, run.drawing);
        // The empty key asks for whatever line comes next, so all kinds of lines are read in the
        // order they were printed. The loop ends when no further line comes.
        while (const auto line = child.waitFor("", 10min)) {
            const QStringList parts = line->split(' ');
            bool ok = false;
            // A timing line has three parts: the word, the screen's id and its milliseconds. When
            // the third is not a number, the screen counts as never arrived.
            if (parts.value(0) == "cold" && parts.size() == 3) {
                if (const double took = parts[2].toDouble(&ok); ok)
                    times[parts[1]].push_back(took);
                else
                    failed.insert(parts[1]);
            } else if (parts.value(0) == "failure") {
                run.miss("first builds in a fresh app", parts.mid(1).join(' '));
            }
        }
        child.finish(10s);
    }
    std::map<QString, double> builds;
    for (const auto& [id, each] : times)
        builds[id] = median(each);
    // Runs after the medians are set, so that -1 replaces them: a screen that failed in one fresh
    // app counts as failed even if it was built in the others.
    for (const QString& id : failed)
        builds[id] = -1;
    return builds;
}

/// Each screen's build is the slower of its first build in a fresh app and its median build after the tour.
void measureScreens(Run& run, double yardstickStart) {
    // The first builds are collected before the long-running app is started, so the two kinds of
    // process do not compete for the machine.
    const std::map<QString, double> cold = coldBuilds(run);
    Child child(run.self(), {"--screens", QString::number(run.settings.rounds())}, run.drawing);
    std::optional<std::pair<double, double>> afterTour, afterFirstRound, afterRounds;
    int screens = 0;
    while (const auto line = child.waitFor("", 60min)) {
        const QStringList parts = line->split(' ');
        if (parts.value(0) == "build" && parts.size() == 3) {
            ++screens;
            bool ok = false;
            const double warm = parts[2].toDouble(&ok);
            const auto first = cold.find(parts[1]);
            // A screen that takes 40 ms after the tour but 120 ms in a fresh app is judged by 120.
            // One without a first build counts 0 there, so the other time stands.
            const double took = std::max(warm, first == cold.end() ? 0 : first->second);
            // Three cases count as a miss: the time is not a number, there is no yardstick to
            // divide by, or the first build is marked -1. Without a yardstick start, every screen
            // therefore misses.
            if (!ok || yardstickStart <= 0 || (first != cold.end() && first->second < 0))
                run.miss("build " + parts[1], "it never arrived");
            else
                run.add({.name = "build " + parts[1],
                         .measured = took,
                         .yardstick = yardstickStart,
                         .limit = 1,
                         .unit = "ms"});
        } else if (parts.value(0) == "memory-after-tour") {
            // The key is cut off and the two numbers are joined again, because megabytes() expects
            // just the pair. Only the first, the resident size, is used in the figures below.
            afterTour = megabytes(parts.mid(1).join(' '));
        } else if (parts.value(0) == "memory-after-first-round") {
            afterFirstRound = megabytes(parts.mid(1).join(' '));
        } else if (parts.value(0) == "memory-after-rounds") {
            afterRounds = megabytes(parts.mid(1).join(' '));
        } else if (parts.value(0) == "failure") {
            run.miss("screens", parts.mid(1).join(' '));
        }
    }
    child.finish(10s);
    // Without this, an app that ended before its first screen would leave no build figure behind,
    // and nothing would show that the screens went unmeasured. The last 600 characters of its
    // errors go into the line.
    if (screens == 0)
        run.miss("screen builds", "the app on the harness measured none: " + child.errors().right(600));
    // Resident memory: the proportional share would credit the yardstick with the drawing libraries that
    // other programs on the machine happen to share with it.
    const double yardstickMemory = run.values["yardstick-rss"];
    // The subscript above yields 0 for a key that was not stored, so this check also covers a
    // yardstick whose memory is unknown.
    if (!afterTour || yardstickMemory <= 0)
        run.miss("memory after the tour (RSS)", "not measured");
    else
        run.add({.name = "memory after the tour (RSS)",
                 .measured = afterTour->first,
                 .yardstick = yardstickMemory,
                 .limit = 3.5,
                 .unit = "MB"});
    // The first round makes what the tour did not, so the growth is counted from its end.
    if (!afterFirstRound || !afterRounds)
        run.miss("memory after further rounds", "not measured");
    else
        run.add({.name = QString("memory (RSS) after %1 more rounds vs after 1").arg(run.settings.rounds()),
                 .measured = afterRounds->first,
                 .yardstick = afterFirstRound->first,
                 .limit = 1.05,
                 .unit = "MB"});
}

/// Runs a measuring mode of this program and collects its "key value" lines.
std::optional<std::map<QString, double>> measure(Run& run, const QString& mode, const QStringList& arguments,
                                                 const QProcessEnvironment& environment) {
    // The lines are collected until no more come, and then the child has to finish properly: if it
    // does not, all its values are dropped, because a run that broke off may have printed only
    // some of them.
    Child child(run.self(), QStringList{mode} + arguments, environment);
    std::map<QString, double> values;
    while (const auto line = child.waitFor("", 30min)) {
        const QStringList parts = line->split(' ');
        // Lines that do not have exactly two parts are passed over, so other output does no harm.
        // A key printed twice keeps its last value.
        if (parts.size() == 2)
            values[parts[0]] = parts[1].toDouble();
    }
    if (!child.finish(10s)) {
        std::fprintf(stderr, "%s failed: %s\n", mode.toUtf8().constData(),
                     child.errors().toUtf8().constData());
        return std::nullopt;
    }
    return values;
}

void measureLessons(Run& run, double yardstickStart) {
    const auto values = measure(run, "--lessons", {run.settings.quick ? "3" : "7"}, run.drawing);
    // Both keys are checked before they are read, since at() throws for a key that is not there.
    if (!values || !values->contains("lesson40") || !values->contains("lesson400")) {
        run.miss("lesson of 40 sentences", "the practice screen was not built");
        return;
    }
    run.add({.name = "lesson of 40 sentences vs empty window start",
             .measured = values->at("lesson40"),
             .yardstick = yardstickStart,
             .limit = 1,
             .unit = "ms"});
    // Ten times the sentences may take at most twelve times as long, which leaves some room over
    // linear growth. The shorter lesson is itself the yardstick here, so a slow machine affects
    // both sides.
    run.add({.name = "lesson of 400 sentences vs 40",
             .measured = values->at("lesson400"),
             .yardstick = values->at("lesson40"),
             .limit = 12,
             .unit = "ms"});
}

void measureScoring(Run& run) {
    // Scoring opens no window, so it gets the plain system environment instead of the one for
    // drawing.
    const auto values = measure(run, "--scoring", {run.settings.quick ? "4" : "12"},
                                QProcessEnvironment::systemEnvironment());
    if (!values || !values->contains("cpu-per-second")) {
        run.miss("scoring", "the scorer did not score the synthetic speech");
        return;
    }
    // With 1 as the yardstick the limit is absolute: ten seconds of audio may cost at most one
    // second of processor time.
    run.add({.name = "scoring: CPU s per s of audio",
             .measured = values->at("cpu-per-second"),
             .yardstick = 1,
             .limit = 0.1,
             .unit = "s"});
    // The peak is divided by 1024 to give MB. With a yardstick of 100 and a limit of 1, a peak of
    // 80 MB has a ratio of 0.8 and passes, while one of 120 MB misses.
    run.add({.name = "scoring: peak memory (vs the 100 MB limit)",
             .measured = values->at("peak") / 1024,
             .yardstick = 100,
             .limit = 1,
             .unit = "MB"});
}

void measureUnpacking(Run& run) {
    const auto values = measure(run, "--unpacking", {run.settings.quick ? "3" : "9"},
                                QProcessEnvironment::systemEnvironment());
    if (!values || !values->contains("ours")) {
        run.miss("unpacking", "a unit package was not unpacked");
        return;
    }
    // The yardstick is another program's time for the same work, and up to twice that time passes.
    run.add({.name = "unpacking a unit vs unzip",
             .measured = values->at("ours"),
             .yardstick = values->at("unzip"),
             .limit = 2,
             .unit = "ms"});
}

void measureMerging(Run& run) {
    const auto values =
        measure(run, "--merging", {run.settings.quick ? "5" : "9"}, QProcessEnvironment::systemEnvironment());
    if (!values || !values->contains("database-20000")) {
        run.miss("merging", "the rows were not merged");
        return;
    }
    // The whole merge as a synchronisation runs it: read, merged and written in one transaction.
    run.add({.name = "merging 20,000 day rows vs 2,000",
             .measured = values->at("database-20000"),
             .yardstick = values->at("database-2000"),
             .limit = 12,
             .unit = "ms"});
}

void measureDecoding(Run& run) {
    const auto values = measure(run, "--decoding", {run.settings.quick ? "5" : "9"},
                                QProcessEnvironment::systemEnvironment());
    // The keys are built from the decoder's own limit, so they follow it when it changes. The
    // measuring mode has to print its keys in the same form.
    const QString small = QString("members-%1").arg(oralnest::Amf::MAX_MEMBERS / 10);
    const QString large = QString("members-%1").arg(oralnest::Amf::MAX_MEMBERS);
    if (!values || !values->contains(large)) {
        run.miss("decoding", "the objects were not decoded");
        return;
    }
    // Ten times the members take ten times as long when setting a member does not look through the others;
    // a search among the members set before would make it a hundred times.
    const QLocale english(QLocale::English);
    // The limit of 20 stands between the two cases above, far enough from 10 to allow for noise
    // and far below 100.
    run.add({.name = QString("decoding an object of %1 members vs %2")
                         .arg(english.toString(oralnest::Amf::MAX_MEMBERS))
                         .arg(english.toString(oralnest::Amf::MAX_MEMBERS / 10)),
             .measured = values->at(large),
             .yardstick = values->at(small),
             .limit = 20,
             .unit = "ms"});
}

// Sets up the display, the folders and the server, runs the measurements and returns the exit
// code: 0 when all figures pass, 1 when one misses or the set-up fails.
int orchestrate(const QStringList& arguments) {
    // Declared first and so destroyed last: the scratch folder outlives the display and server
    // objects, which use paths inside it.
    Run run;
    run.settings.quick = arguments.contains("--quick");
    run.bin = QCoreApplication::applicationDirPath();
    const VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "oralnest-bench: %s\n", display.problem().toUtf8().constData());
        return 1;
    }
    QDir(run.scratch.path()).mkpath("runtime");
    run.drawing = drawingEnvironment(display.name(), run.scratch.filePath("runtime"));

    const QString serverData = run.scratch.filePath("server");
    QDir().mkpath(serverData);
    // Port 0 lets the system pick a free port, so the server cannot collide with one already
    // running. Its first line of output is the address, which is handed on to the app. The object
    // stays in scope until the measurements are over.
    Child server(run.bin + "/oralnest-server", {"--data-dir", serverData, "--port", "0"},
                 QProcessEnvironment::systemEnvironment());
    const auto address = server.waitFor("", 30s);
    if (!address) {
        std::fprintf(stderr, "oralnest-bench: the local server did not start: %s\n",
                     server.errors().toUtf8().constData());
        return 1;
    }
    run.server = *address;

    // The widths repeat those in describe() so that the columns line up. The limit takes 8 here
    // because describe() prints "<= " before a field of 5.
    std::printf("%s\n", QString("%1  %2  %3  %4  %5  %6")
                            .arg(QString("figure").leftJustified(44), QString("measured").rightJustified(11),
                                 QString("yardstick").rightJustified(11), QString("ratio").rightJustified(7),
                                 QString("limit").leftJustified(8), "")
                            .toUtf8()
                            .constData());
    // Has to come first: the functions after it need the start time it returns, and
    // measureScreens() also needs the memory it stores.
    const double yardstickStart = measureStarts(run);
    measureScreens(run, yardstickStart);
    measureLessons(run, yardstickStart);
    measureScoring(run);
    measureUnpacking(run);
    measureMerging(run);
    measureDecoding(run);

    const auto missed = std::ranges::count_if(run.figures, [](const Figure& f) { return !f.ok(); });
    std::printf("%zu figures, %td missed\n", run.figures.size(), missed);
    return missed == 0 ? 0 : 1;
}

} // namespace

// One executable plays both parts: without a mode it directs the benchmark, and with one it is a
// child process that takes a single kind of measurement.
int main(int argc, char** argv) {
    QStringList arguments;
    // The arguments are converted by hand, because QCoreApplication::arguments() needs an
    // application object and none exists yet.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString mode = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    // The modes are handled before the QCoreApplication below is created. They receive argc and
    // argv to set up what they need, and a process may hold only one application object at a time.
    if (mode == "--yardstick")
        return runYardstick(argc, argv);
    if (mode == "--cold-screens")
        return runColdScreens(argc, argv);
    if (mode == "--screens")
        return runScreens(argc, argv, rest);
    if (mode == "--lessons")
        return runLessons(argc, argv, rest);
    if (mode == "--scoring")
        return runScoring(argc, argv, rest);
    if (mode == "--unpacking")
        return runUnpacking(argc, argv, rest);
    if (mode == "--merging")
        return runMerging(argc, argv, rest);
    if (mode == "--decoding")
        return runDecoding(argc, argv, rest);
    // Anything else as the first argument is refused with exit code 2, which sets wrong usage
    // apart from the 1 of a missed figure.
    if (!mode.isEmpty() && mode != "--quick") {
        std::fprintf(stderr, "usage: oralnest-bench [--quick]\n");
        return 2;
    }
    const QCoreApplication application(argc, argv);
    return orchestrate(arguments);
}
