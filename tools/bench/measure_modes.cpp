// The earlier figures, each measured in a process of its own so that one's memory does not weigh on another.
#include "base/clock.h"
#include "database/shipped_database.h"
#include "figure.h"
#include "measures/lesson.h"
#include "measures/merge_sides.h"
#include "measures/unit_package.h"
#include "modes.h"
#include "native/scorer/scorer.h"
#include "platform/net/amf/amf_codec.h"
#include "platform/system/folders.h"
#include "process.h"
#include "records/data_manager.h"
#include "records/merge_store.h"
#include "scorer/tool_support.h"
#include "support/environment.h"
#include "support/speech/fake_sound.h"

#include <QGuiApplication>

#include <cstdio>
#include <ctime>

namespace oralnest::bench {
namespace {

// Flushes after each figure, so that a program reading through a pipe gets the line at once and
// keeps it even if the process ends badly later. Four decimals are printed: 0.25 comes out as
// 0.2500.
void say(const QString& key, double value) {
    std::printf("%s %.4f\n", key.toUtf8().constData(), value);
    std::fflush(stdout);
}

// CPU time used so far by all threads of the process together. Callers subtract two readings, so
// waiting is left out and work on several threads adds up.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

/// The median real milliseconds of `runs` calls, each after `prepare`; none when a call fails.
std::optional<double> medianMillis(int runs, const std::function<void()>& prepare,
                                   const std::function<bool()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Outside the timed span, so the cost of resetting folders or tables does not count.
        prepare();
        const qint64 start = steadyNanos();
        if (!measured())
            return std::nullopt;
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
        times.push_back(double(steadyNanos() - start) / 1e6);
    }
    return median(times);
}

} // namespace

int runLessons(int argc, char** argv, const QStringList& arguments) {
    const int runs = arguments.value(0, "5").toInt();
    // Comes before the QGuiApplication, since Qt takes some application-wide settings only while
    // no application object exists.
    display::Stage::prepareApplication();
    QGuiApplication application(argc, argv);
    // The app's own dates start from the same moment in every run. buildLessonOnce times with
    // std::chrono::steady_clock, so the figures stay real time.
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    prepareLessonFolders();
    display::Stage stage({.size = {640, 920}});
    // Draws the still empty stage once, so that the cost of its first drawing does not fall into a
    // measured build.
    stage.grab();
    // The lengths are tenfold apart, so comparing the two medians shows growth: 20 ms and 200 ms
    // would mean a cost in step with the sentence count.
    for (const int sentences : {40, 400}) {
        writeBenchLesson(sentences);
        std::vector<double> times;
        buildLessonOnce(stage, size_t(sentences)); // warms the caches of text and pictures
        for (int i = 0; i < runs; ++i) {
            // A screen holding the wrong number of cards gives none, and the mode ends with 1
            // without printing a figure for this length.
            const auto took = buildLessonOnce(stage, size_t(sentences));
            if (!took)
                return 1;
            times.push_back(*took);
        }
        say(QString("lesson%1").arg(sentences), median(times));
    }
    return 0;
}

// Prepares every recording first, then reads the CPU clock around loading and around scoring, so
// speech synthesis enters neither figure. Results are printed only once all sentences have been
// scored.
int runScoring(int argc, char** argv, const QStringList& arguments) {
    const int sentences = arguments.value(0, "12").toInt();
    QCoreApplication application(argc, argv);
    static const QStringList texts{"I like to eat apples and bananas",
                                   "Good morning, Miss White",
                                   "This is my new schoolbag",
                                   "What colour is your pencil",
                                   "My brother can swim very fast",
                                   "We have English on Monday",
                                   "Look at the big brown bear",
                                   "How many birds can you see",
                                   "Please open the window",
                                   "It is sunny and warm today",
                                   "Where is my red kite",
                                   "Let us read the story together"};
    std::vector<std::pair<Pcm, QString>> recordings;
    double audioSeconds = 0;
    for (int i = 0; i < sentences; ++i) {
        // Starts over when more sentences are asked for than there are texts: the default 12 uses
        // each once, and a thirteenth would repeat the first.
        const QString text = texts[i % texts.size()];
        Pcm spoken = test::joined({test::silence(400ms), test::synthesise(text), test::silence(400ms)});
        // Counts the silence on both sides too, as the scorer is handed those samples as well. At
        // 16,000 samples a second, 48,000 samples add 3 seconds. Read before the recording is
        // moved away on the next line.
        audioSeconds += double(spoken.samples.size()) / spoken.sampleRate;
        recordings.emplace_back(std::move(spoken), text);
    }
    const double beforeLoad = cpuSeconds();
    const auto scorer = Scorer::load(scoring::modelsFolder());
    if (!scorer)
        return 1;
    const double loaded = cpuSeconds();
    // Each recording is scored against its own text alone. An alternative other than 0 ends the
    // run with 1, so no figure rests on speech that was not matched.
    for (const auto& [sound, text] : recordings)
        if (scorer->score(sound.samples, {text}).alternative != 0)
            return 1;
    const double scored = cpuSeconds();
    say("audio-seconds", audioSeconds);
    say("load-cpu", loaded - beforeLoad);
    // CPU seconds spent per second of sound, loading excluded: 6 seconds of work on 30 seconds of
    // audio gives 0.2.
    say("cpu-per-second", (scored - loaded) / audioSeconds);
    // The peak is that of the whole process, so it includes the models and the recordings, which
    // are all held until the end.
    say("peak", double(memoryOfThisProcess().peak));
    return 0;
}

int runUnpacking(int argc, char** argv, const QStringList& arguments) {
    const int runs = arguments.value(0, "9").toInt();
    QCoreApplication application(argc, argv);
    const QDir folder(test::scratchDir().filePath("unpacking"));
    const QString package = writeUnitPackage(folder);
    QString target;
    // Sets the shared `target` that both measured calls read by reference. Both ways of unpacking
    // therefore start without an earlier run's files.
    const auto prepare = [&] { target = freshUnpackTarget(folder); };
    const auto ours = medianMillis(runs, prepare, [&] { return unpackWithOurs(package, target); });
    const auto command = medianMillis(runs, prepare, [&] { return unpackWithTheCommand(package, target); });
    // Both series have run by now; if either failed, neither figure is printed, since one alone
    // gives no comparison.
    if (!ours || !command)
        return 1;
    say("ours", *ours);
    say("unzip", *command);
    return 0;
}

int runMerging(int argc, char** argv, const QStringList& arguments) {
    const int runs = arguments.value(0, "5").toInt();
    QCoreApplication application(argc, argv);
    const QDir scratch = test::scratchDir();
    // The folders are set and the database file built before DataManager::init, which comes after
    // the paths it depends on.
    Folders::setApplicationDir(scratch.filePath("app"));
    Folders::setDataDir(scratch.filePath("data"));
    scratch.mkpath("app");
    tools::buildShippedDatabase({.schema = QStringLiteral(ORALNEST_DATABASE_SOURCES "/schema.sql")},
                                scratch.filePath("app/" + DataManager::DB));
    DataManager::init();
    for (const qint64 rows : {2000, 20000}) {
        const MergeSides sides = mergeSides(rows);
        ServerChanges changes;
        // Only this one table carries server rows; they are matched with the day rows that `fill`
        // puts into course_log_day.
        changes.tables[1] = sides.server;
        // Puts the table back to the device's rows before each run. Without it the second merge
        // would meet the first one's result and measure different work.
        const auto fill = [&] {
            DataManager::Transaction transaction;
            DataManager::execute("DELETE FROM course_log_day");
            for (const Row& row : sides.local)
                DataManager::execute(DataManager::getInsertSqlByTable(row, "course_log_day"));
            // Committed before the clock starts, so the inserts, grouped in one transaction, stay
            // out of the figure.
            transaction.commit();
        };
        // The measured call returns true each time, so `took` holds a value and is read below
        // without a check.
        const auto took = medianMillis(runs, fill, [&] {
            MergeStore::mergeIn(changes);
            return true;
        });
        say(QString("database-%1").arg(rows), *took);
    }
    return 0;
}

int runDecoding(int argc, char** argv, const QStringList& arguments) {
    const int runs = arguments.value(0, "9").toInt();
    QCoreApplication application(argc, argv);
    for (const qint64 members : {Amf::MAX_MEMBERS / 10, Amf::MAX_MEMBERS}) {
        AmfObject object;
        // Names are padded to six digits, as in member_000042, so both sizes have names of equal
        // length and differ only in their number of members.
        for (qint64 i = 0; i < members; ++i)
            object.set(QString("member_%1").arg(i, 6, 10, QChar('0')), i);
        const QByteArray bytes = Amf::encodeAmf3(object);
        // Every decoding is kept until the end, so that each one takes fresh memory as a reply's would,
        // rather than the small one reusing what the allocator kept while the large one's goes back.
        std::vector<AmfValue> kept;
        // Nothing needs preparing: each run decodes the same bytes, encoded once outside the
        // timing, into a new value.
        const auto took = medianMillis(
            runs, [] {},
            [&] {
                auto decoded = Amf::decodeAmf3(bytes);
                // A decoding that fails or loses members ends the series, so a quick but
                // incomplete result cannot pass as a good time.
                if (!decoded || decoded.value->object()->size() != members)
                    return false;
                // Moved rather than copied, because this line still lies inside the timed call.
                kept.push_back(std::move(*decoded.value));
                return true;
            });
        if (!took)
            return 1;
        say(QString("members-%1").arg(members), *took);
    }
    return 0;
}

} // namespace oralnest::bench
