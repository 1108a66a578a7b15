#include "base/messager.h"
#include "download/package.h"
#include "download/package_unpack.h"
#include "kill_points.h"
#include "platform/system/folders.h"
#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/sqlite.h"
#include "records/state_manager.h"
#include "server/accounts.h"
#include "server/fields.h"
#include "server/learning_records.h"
#include "server/local_server.h"
#include "server/store.h"
#include "shell/controller_base.h"
#include "shell/popup_controller.h"
#include "shell/popup_manager.h"
#include "shell/sync_run.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/practice_qx_command.h"

#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>

namespace oralnest::test {
namespace {

// The child's side: one phase of the app's life, run in a process of its own on the data folder that the
// parent prepared, counting its file changes and requests and killed at the one the parent chose.

const char* const KILL_AT = "ORALNEST_KILL_AT";
const char* const KILL_REPORT = "ORALNEST_KILL_REPORT";

constexpr qint64 CURRICULUM = 1, BOOK = 74;
constexpr int TEXTBOOK_UNIT = 3301;
const QString TEXTBOOK_PACKAGE = QStringLiteral("curriculum_1_book_33_unit_3301.zip");
const QString WORKBOOK_PACKAGE = QStringLiteral("curriculum_1_book_33_exercise_unit_3351.zip");

qint64 fromEnvironment(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

QDir dataFolder() {
    return scratchDir().filePath("data");
}

void startCounting() {
    const int port = QUrl(qEnvironmentVariable("ORALNEST_TEST_SERVER")).port();
    kill_points::start(dataFolder().path(), port, fromEnvironment(KILL_AT, 0));
}

/// Reached only when the chosen moment never came: the parent learns how many there were.
void stopCounting() {
    const qint64 counted = kill_points::stop();
    if (qEnvironmentVariableIsSet(KILL_REPORT))
        writeFile(qEnvironmentVariable(KILL_REPORT), QByteArray::number(counted));
}

/// Whether the unit of a package is downloaded: the app opens such a unit instead of downloading it.
bool downloaded(const QString& package, const QDir& into) {
    return QFileInfo(into.filePath(PackageDownload::unitFolderOf(package))).isDir();
}

/// A textbook unit through the download popup's controller: the gateway names the package, which is fetched
/// and unpacked into "resource/".
void downloadTextbookUnit() {
    if (downloaded(TEXTBOOK_PACKAGE, DataManager::getResourceDir()))
        return;
    StateManager::unitId = TEXTBOOK_UNIT;
    bool unpacked = false;
    const Owner listening;
    Messager::getInstance().addEventListenerOnce(PopupEvent::DOWNLOAD_UNZIP_COMPLETE, listening,
                                                 [&] { unpacked = true; });
    PopupManager::controller->download(*PopupManager::showDownloadProgressPopup());
    EXPECT_TRUE(waitUntil([&] { return unpacked; })) << "the textbook unit was not downloaded";
}

/// A workbook unit through the unit list's command, with the package address that the list is given.
void downloadWorkbookUnit(const App& app) {
    if (downloaded(WORKBOOK_PACKAGE, DataManager::getResourcePractice()))
        return;
    workbook::PracticeQXCommand command;
    bool unpacked = false;
    const Owner listening;
    command.addEventListener(workbook::PracticeQXCommand::FILE_COMPLETE, listening,
                             [&](int) { unpacked = true; });
    command.download(app.serverAddress().resolved(QUrl("packages/" + WORKBOOK_PACKAGE)).toString());
    EXPECT_TRUE(waitUntil([&] { return unpacked; })) << "the workbook unit was not downloaded";
}

TEST(KillPhase, DISABLED_FirstStart) {
    startCounting();
    App app;
    app.waitUntilReady();
    EXPECT_TRUE(app.waitForScreen("loginScreen")) << app.screen().toStdString();
    stopCounting();
}

TEST(KillPhase, DISABLED_Migration) {
    startCounting();
    App app;
    app.waitUntilReady();
    EXPECT_TRUE(app.waitForScreen("UnitScreen")) << app.screen().toStdString();
    stopCounting();
}

TEST(KillPhase, DISABLED_Download) {
    App app;
    app.waitUntilReady();
    startCounting();
    downloadTextbookUnit();
    downloadWorkbookUnit(app);
    stopCounting();
}

TEST(KillPhase, DISABLED_Sync) {
    App app;
    app.waitUntilReady();
    ASSERT_TRUE(StateManager::isLoggedIn()) << app.screen().toStdString() << " " << StateManager::studentId;
    startCounting();
    display::Sprite button;
    ControllerBase controller;
    controller.synchronize(button);
    ASSERT_TRUE(waitUntil([] { return !SynchronizeRun::running(); }, 90s));
    EXPECT_TRUE(SyncFlags::isSynchronize) << "the synchronisation did not succeed";
    stopCounting();
}

// The parent's side: it prepares the data of a phase, runs the phase in a child killed at a seeded moment,
// starts the app again on what the kill left, and checks what is stored after each.

enum class Phase { FirstStart, Migration, Download, Sync };

struct PhaseCase {
    Phase phase;
    const char* name;
};

/// One row of a learning record, by what pairs it (table and key) and how many times it is held.
using Keys = std::map<QString, int>;

std::optional<QString> integrity(const QString& database) {
    if (!QFileInfo::exists(database))
        return std::nullopt;
    sqlite::Connection db(database, sqlite::Connection::Mode::ReadWrite);
    return db.run("PRAGMA integrity_check").rows.front().text("integrity_check");
}

QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

/// Whether two folders hold the same files with the same bytes.
bool sameFiles(const QString& folder, const QString& reference) {
    const QStringList files = filesUnder(folder);
    if (files != filesUnder(reference))
        return false;
    for (const QString& file : files) {
        QFile a(QDir(folder).filePath(file)), b(QDir(reference).filePath(file));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

class KillRun : public testing::Test {
protected:
    explicit KillRun(PhaseCase phase) : case_(phase) {}

    static constexpr qint64 PUPIL_ROWS = 3;
    static constexpr qint64 DAY = 1772413200; // 2026-03-02 09:00 in China

    static void SetUpTestSuite() {
        const QDir scratch = scratchDir();
        const server::ServerFolders folders{scratch.filePath("server"),
                                            server::ServerFolders::installedShare()};
        folders.data.mkpath(".");
        server_ = std::make_unique<server::LocalServer>(folders);
        ASSERT_TRUE(server_->start());
    }
    static void TearDownTestSuite() { server_.reset(); }

    Phase phase() const { return case_.phase; }
    QString runFolder(int run) const {
        return scratchDir().filePath(QString("%1-%2").arg(case_.name).arg(run));
    }
    static QString storage(const QString& run) { return run + "/data/storage"; }
    static QString database(const QString& run) { return storage(run) + "/data107.db"; }

    /// Runs the phase's child, killed at `killAt` (0: never); tells how it ended: "killed", "passed",
    /// "failed", "crashed" or "hung".
    QString runChild(const QString& run, qint64 killAt, const QString& report = {}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(SCRATCH_VARIABLE, run);
        environment.insert("ORALNEST_TEST_SERVER", server_->address().toString());
        environment.insert(KILL_AT, QString::number(killAt));
        if (!report.isEmpty())
            environment.insert(KILL_REPORT, report);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     QString("--gtest_filter=KillPhase.DISABLED_%1").arg(case_.name)});
        // This process serves the child while it runs.
        QByteArray output;
        QObject::connect(&child, &QProcess::readyRead, [&] { output += child.readAll(); });
        QString ended;
        if (!spinUntil([&] { return child.state() == QProcess::NotRunning; })) {
            child.kill();
            child.waitForFinished();
            ended = "hung";
        } else if (child.exitStatus() == QProcess::CrashExit) {
            // QProcess gives the signal that ended a process as its exit code.
            ended = child.exitCode() == SIGKILL ? "killed" : "crashed";
        } else {
            ended = child.exitCode() == 0 ? "passed" : "failed";
        }
        output += child.readAll();
        // Only what went wrong is worth reading.
        if (ended != "killed" && ended != "passed")
            std::cerr << output.toStdString();
        return ended;
    }

    void prepare(const QString& run) {
        QDir(run).removeRecursively();
        QDir(storage(run)).mkpath(".");
        if (phase() == Phase::Migration)
            prepareOlderDatabase(run);
        if (phase() == Phase::Sync)
            prepareUnsynchronisedPupil(run);
    }

    static void copyShipped(const QString& to) {
        ASSERT_TRUE(QFile::copy(Folders::application().filePath("data107.db"), to));
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }

    /// An earlier version's file with a pupil and their lesson records.
    void prepareOlderDatabase(const QString& run) {
        const QString path = storage(run) + "/data.db";
        copyShipped(path);
        sqlite::Connection db(path, sqlite::Connection::Mode::ReadWrite);
        db.run(
            "INSERT INTO student (id, username, bookId, curriculumId, schoolName) VALUES (5, 'xiaohong', ?, "
            "?, '实验小学')",
            {BOOK, CURRICULUM});
        for (qint64 i = 0; i < PUPIL_ROWS; ++i) {
            db.run(
                "INSERT INTO course_log (curriculumId, bookId, unitId, courseId, score, createTime) VALUES "
                "(?, ?, 3, ?, ?, ?)",
                {CURRICULUM, BOOK, 30 + i, 60 + i, DAY - 86400 * i});
            db.run("INSERT INTO course_log_day (curriculumId, bookId, unitId, courseId, courseName, score, "
                   "createTime, studentId) VALUES (?, ?, 3, ?, 'Lesson', ?, ?, 5)",
                   {CURRICULUM, BOOK, 30 + i, 60 + i, DAY - 86400 * i});
        }
    }

    /// A pupil of the server with rows from another device, and this device's own unsynchronised rows.
    void prepareUnsynchronisedPupil(const QString& run) {
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        const auto made =
            accounts.registerPupil(QString("pupil%1").arg(++pupils, 3, 10, QChar('0')), "secret1");
        ASSERT_TRUE(made.value) << made.refusal.toStdString();
        pupil_ = made.value->id;
        QVariantList lessons, days, sentences;
        for (qint64 course : {31, 32}) {
            lessons << QVariantMap{
                {"curriculumId", CURRICULUM}, {"bookId", BOOK}, {"unitId", 3},
                {"courseId", course},         {"score", 70},    {"createTime", DAY - 86400}};
            days << QVariantMap{{"curriculumId", CURRICULUM}, {"bookId", BOOK}, {"unitId", 3},
                                {"courseId", course},         {"score", 70},    {"courseName", "Lesson"},
                                {"createTime", DAY - 86400}};
            sentences << QVariantMap{
                {"courseId", course}, {"sentenceId", course * 10}, {"createTime", DAY - 86400}};
        }
        server::LearningRecords(store.database(), accounts)
            .merge(*made.value,
                   server::Fields(QVariantMap{
                       {"courseLog", lessons}, {"courseLogDay", days}, {"sentenceLog", sentences}}));

        copyShipped(database(run));
        sqlite::Connection db(database(run), sqlite::Connection::Mode::ReadWrite);
        db.run(
            "INSERT INTO student (id, username, bookId, curriculumId, schoolName) VALUES (?, 'pupil', ?, ?, "
            "'实验小学')",
            {pupil_, BOOK, CURRICULUM});
        for (qint64 course : {30, 31}) {
            db.run(
                "INSERT INTO course_log (curriculumId, bookId, unitId, courseId, score, createTime) VALUES "
                "(?, ?, 3, ?, 80, ?)",
                {CURRICULUM, BOOK, course, DAY});
            db.run("INSERT INTO course_log_day (curriculumId, bookId, unitId, courseId, courseName, score, "
                   "createTime, studentId) VALUES (?, ?, 3, ?, 'Lesson', 80, ?, ?)",
                   {CURRICULUM, BOOK, course, DAY, pupil_});
            db.run("INSERT INTO sentence_log (courseId, sentenceId, score, createTime) VALUES (?, ?, 80, ?)",
                   {course, course * 10, DAY});
        }
        db.run(
            "INSERT INTO unit_log (curriculumId, bookId, unitId, score, createTime) VALUES (?, ?, 3, 80, ?)",
            {CURRICULUM, BOOK, DAY});
    }

    /// How many moments the phase has, from a run without a kill.
    qint64 moments() {
        const QString run = runFolder(-1);
        prepare(run);
        const QString report = run + "-moments";
        EXPECT_EQ(runChild(run, 0, report), "passed");
        QFile file(report);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toLongLong() : 0;
    }

    /// Every file under the run's data folder, with its size.
    static QStringList listing(const QString& run) {
        QStringList files = filesUnder(run + "/data");
        for (QString& file : files)
            file += QString(" %1").arg(QFileInfo(run + "/data/" + file).size());
        return files;
    }

    /// What the kill left for the next start to put right, for the summary.
    static QStringList leftovers(const QString& run) {
        QStringList found;
        const QDir stored(storage(run));
        if (QFileInfo(stored.filePath("data107.db-journal")).size() > 0)
            found << "database journal";
        for (const char* folder : {"resource", "practice"}) {
            const QDir units(stored.filePath(folder));
            if (!units.entryList({"*.unpacking"}, QDir::Dirs | QDir::Hidden).isEmpty())
                found << "half-unpacked unit";
            if (!units.entryList({"*.zip"}, QDir::Files).isEmpty())
                found << "package file";
        }
        for (const QString& file : filesUnder(stored.path()))
            if (file.endsWith(".part"))
                found << "half-copied file";
        const QString migrated = run + "-snapshot/data107.db";
        if (stored.exists("data.db") && QFileInfo::exists(migrated) &&
            count(migrated, "SELECT COUNT(*) FROM student") > 0)
            found << "older file of a migrated pupil";
        found.removeDuplicates();
        return found;
    }

    // What must hold after the kill, and after the restart (`whole`).

    /// What the kill left of the database, copied with its journal, so that the parent's look at it leaves
    /// the recovery to the app.
    static QString snapshot(const QString& run) {
        const QString folder = run + "-snapshot";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const char* suffix : {"", "-journal"})
            QFile::copy(database(run) + suffix, folder + "/data107.db" + suffix);
        return folder + "/data107.db";
    }

    void check(const QString& run, bool whole) {
        const QString db = whole ? database(run) : snapshot(run);
        const auto status = integrity(db);
        if (whole || status) {
            EXPECT_EQ(status.value_or("no database"), "ok");
        }
        switch (phase()) {
        case Phase::FirstStart:
            if (whole)
                checkCatalogue(db);
            break;
        case Phase::Migration:
            checkMigration(run, db, whole);
            break;
        case Phase::Download:
            checkUnits(run, whole);
            break;
        case Phase::Sync:
            checkRecords(db, whole);
            break;
        }
    }

    static qint64 count(const QString& path, const QString& query) {
        sqlite::Connection db(path, sqlite::Connection::Mode::ReadOnly);
        return db.run(query).rows.front().columns().front().second.toLongLong();
    }

    static void checkCatalogue(const QString& db) {
        const QString shipped = Folders::application().filePath("data107.db");
        for (const char* table : {"book", "unit", "unitQX"})
            EXPECT_EQ(count(db, QString("SELECT COUNT(*) FROM %1").arg(table)),
                      count(shipped, QString("SELECT COUNT(*) FROM %1").arg(table)))
                << table;
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM student"), 0);
    }

    /// The pupil and their lessons come over all together or not at all, and once.
    static void checkMigration(const QString& run, const QString& database, bool whole) {
        if (!QFileInfo::exists(database)) {
            EXPECT_FALSE(whole) << "no database";
            return;
        }
        const qint64 pupils = count(database, "SELECT COUNT(*) FROM student");
        if (!whole && pupils == 0) {
            EXPECT_EQ(count(database, "SELECT COUNT(*) FROM course_log"), 0);
            EXPECT_TRUE(QFileInfo::exists(storage(run) + "/data.db")) << "the older file went unmigrated";
            return;
        }
        EXPECT_EQ(pupils, 1);
        for (const char* table : {"course_log", "course_log_day"}) {
            sqlite::Connection db(database, sqlite::Connection::Mode::ReadOnly);
            const Rows rows =
                db.run(QString("SELECT courseId, score, createTime FROM %1 ORDER BY courseId").arg(table))
                    .rows;
            ASSERT_EQ(qint64(rows.size()), PUPIL_ROWS) << table;
            for (qint64 i = 0; i < PUPIL_ROWS; ++i) {
                EXPECT_EQ(rows[i].integer("courseId"), 30 + i) << table;
                EXPECT_EQ(rows[i].integer("score"), 60 + i) << table;
                EXPECT_EQ(rows[i].integer("createTime"), DAY - 86400 * i) << table;
            }
        }
    }

    /// A unit folder that exists holds the whole package; after the restart both units are there, and no
    /// half-unpacked folder or package file is left.
    void checkUnits(const QString& run, bool whole) {
        const std::pair<QString, QString> units[] = {{"resource", TEXTBOOK_PACKAGE},
                                                     {"practice", WORKBOOK_PACKAGE}};
        for (const auto& [folder, package] : units) {
            const QString unit = storage(run) + '/' + folder + '/' + PackageDownload::unitFolderOf(package);
            if (QFileInfo(unit).isDir()) {
                EXPECT_TRUE(sameFiles(unit, reference(package)))
                    << "a half unit counts as downloaded: " << unit.toStdString();
            } else {
                EXPECT_FALSE(whole) << "not downloaded again: " << unit.toStdString();
            }
            const QStringList left = QDir(storage(run) + '/' + folder)
                                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            if (whole) {
                EXPECT_EQ(left, QStringList{PackageDownload::unitFolderOf(package)}) << "left over";
            }
        }
    }

    /// The package unpacked once by the parent, to compare with.
    QString reference(const QString& package) {
        const QString folder = scratchDir().filePath("reference/" + PackageDownload::unitFolderOf(package));
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(QFileInfo(folder).path());
            const QString zip = server::ServerFolders::installedShare().filePath("packages/" + package);
            EXPECT_EQ(unpackPackage(zip, folder, qint64(1) << 40), "");
        }
        return folder;
    }

    static QString dayOf(qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds).date().toString(Qt::ISODate);
    }

    /// Every log row of the pupil on the device, by table and key.
    static Keys deviceKeys(const QString& database) {
        Keys keys;
        if (!QFileInfo::exists(database))
            return keys;
        sqlite::Connection db(database, sqlite::Connection::Mode::ReadOnly);
        for (const auto& [table, key] :
             std::initializer_list<std::pair<QString, QString>>{{"course_log", "courseId"},
                                                                {"course_log_day", "courseId"},
                                                                {"sentence_log", "sentenceId"},
                                                                {"unit_log", "unitId"}}) {
            for (const Row& row : db.run(QString("SELECT %1, createTime FROM %2").arg(key, table)).rows) {
                QString name = table + ' ' + row.text(key);
                if (table == "course_log_day")
                    name += '@' + dayOf(row.integer("createTime"));
                ++keys[name];
            }
        }
        return keys;
    }

    /// The same on the server.
    Keys serverKeys() const {
        Keys keys;
        server::Store store(QDir(scratchDir().filePath("server")));
        for (const auto& [table, key] :
             std::initializer_list<std::pair<QString, QString>>{{"course_log", "courseId"},
                                                                {"course_log_day", "courseId"},
                                                                {"sentence_log", "sentenceId"},
                                                                {"unit_log", "unitId"}}) {
            for (const server::Row& row : store.database().query(
                     QString("SELECT %1, createTime FROM %2 WHERE memberId = ?").arg(key, table), {pupil_})) {
                QString name = table + ' ' + row.value(key).toString();
                if (table == "course_log_day")
                    name += '@' + dayOf(row.value("createTime").toLongLong());
                ++keys[name];
            }
        }
        return keys;
    }

    /// No row is doubled on either side, none is lost, and after the restart's synchronisation both hold
    /// every row of both devices, stamped.
    void checkRecords(const QString& database, bool whole) {
        const QString day = dayOf(DAY), before = dayOf(DAY - 86400);
        Keys expected;
        for (const QString& key : QStringList{
                 "course_log 30", "course_log 31", "course_log 32", "course_log_day 30@" + day,
                 "course_log_day 31@" + day, "course_log_day 31@" + before, "course_log_day 32@" + before,
                 "sentence_log 300", "sentence_log 310", "sentence_log 320", "unit_log 3"})
            expected[key] = 1;
        const Keys device = deviceKeys(database), server = serverKeys();
        for (const Keys& side : {device, server})
            for (const auto& [key, times] : side) {
                EXPECT_EQ(times, 1) << "doubled: " << key.toStdString();
                EXPECT_TRUE(expected.contains(key)) << "unknown row " << key.toStdString();
            }
        if (whole) {
            EXPECT_EQ(device, expected);
            EXPECT_EQ(server, expected);
            EXPECT_EQ(count(database, "SELECT COUNT(*) FROM course_log WHERE syncTime = 0 OR "
                                      "createTime > syncTime"),
                      0);
            // And by the device's own mark, which the kills must not have left on a row that went up.
            for (const char* table : {"course_log", "course_log_day", "sentence_log", "unit_log"})
                EXPECT_EQ(
                    count(database,
                          QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, unsynchronisedCondition())),
                    0)
                    << table;
        } else {
            // The device's own rows never go before the server has them.
            for (const char* key : {"course_log 30", "sentence_log 300", "unit_log 3"})
                EXPECT_TRUE(device.contains(key) || server.contains(key)) << "lost: " << key;
        }
    }

    inline static std::unique_ptr<server::LocalServer> server_;
    /// Pupils registered by this process, for names of their own.
    inline static int pupils = 0;
    const PhaseCase case_;
    qint64 pupil_ = 0;
};

class KillTest : public KillRun, public testing::WithParamInterface<PhaseCase> {
protected:
    KillTest() : KillRun(GetParam()) {}
};

TEST_P(KillTest, StartsAgainWholeAfterEachKill) {
    const quint64 seed = quint64(fromEnvironment("ORALNEST_KILL_SEED", 1));
    std::mt19937_64 random(seed * 4 + quint64(phase()));
    const qint64 total = moments();
    ASSERT_GT(total, 0) << "the phase changed no file";
    // The kills are shared out over the four phases; ORALNEST_KILL_EVERY kills at each moment in turn
    // instead.
    const bool every = qEnvironmentVariableIsSet("ORALNEST_KILL_EVERY");
    const qint64 kills = every ? total : (fromEnvironment("ORALNEST_KILL_RUNS", 20) + 3) / 4;
    std::map<QString, int> outcomes, left;
    qint64 started = 0;
    for (int run = 0; started < kills && !HasFailure(); ++run) {
        // Every other run is killed a second time while it starts again, amid its own repairs.
        std::vector<qint64> moments{every ? run + 1
                                          : std::uniform_int_distribution<qint64>(1, total)(random)};
        if (!every && run % 2 == 1 && started + 2 <= kills)
            moments.push_back(std::uniform_int_distribution<qint64>(1, total)(random));
        started += qint64(moments.size());
        QStringList shown;
        for (qint64 at : moments)
            shown << QString::number(at);
        SCOPED_TRACE(QString("%1, seed %2, run %3: killed at moment %4 of %5")
                         .arg(GetParam().name)
                         .arg(seed)
                         .arg(run)
                         .arg(shown.join(" then "))
                         .arg(total)
                         .toStdString());
        const QString folder = runFolder(run);
        prepare(folder);
        for (qint64 at : moments) {
            const QString ended = runChild(folder, at);
            ++outcomes[ended];
            EXPECT_TRUE(ended == "killed" || ended == "passed") << ended.toStdString();
            check(folder, false);
            for (const QString& each : leftovers(folder))
                ++left[each];
        }
        EXPECT_EQ(runChild(folder, 0), "passed") << "the app did not start again whole";
        check(folder, true);
        QDir(folder).removeRecursively();
        QDir(folder + "-snapshot").removeRecursively();
    }
    std::cout << GetParam().name << ", seed " << seed << ": " << total << " moments, " << outcomes["killed"]
              << " kills, " << outcomes["passed"] << " runs that ended first; kills that left";
    for (const auto& [what, times] : left)
        std::cout << ' ' << what.toStdString() << ": " << times << ',';
    std::cout << " the rest nothing to put right\n";
}

TEST_P(KillTest, ASeedReplaysTheSameKill) {
    const qint64 total = moments();
    ASSERT_GT(total, 1);
    QStringList left[2];
    for (int run = 0; run < 2; ++run) {
        const QString folder = runFolder(run);
        prepare(folder);
        EXPECT_EQ(runChild(folder, total / 2), "killed");
        left[run] = listing(folder);
    }
    EXPECT_FALSE(left[0].isEmpty());
    EXPECT_EQ(left[0], left[1]);
}

INSTANTIATE_TEST_SUITE_P(Phases, KillTest,
                         testing::Values(PhaseCase{Phase::FirstStart, "FirstStart"},
                                         PhaseCase{Phase::Migration, "Migration"},
                                         PhaseCase{Phase::Download, "Download"},
                                         PhaseCase{Phase::Sync, "Sync"}),
                         [](const testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

/// A moment at which a kill once broke the app: the phase, where the run found it, the moment counted
/// back from the phase's end (where the same moment stays when code earlier in the phase changes),
/// and what the kill must leave, which shows that the moment is still the one that broke it.
struct Found {
    PhaseCase phase;
    const char* name;
    qint64 fromEnd;
    const char* leftover;
};

class KillRegression : public KillRun, public testing::WithParamInterface<Found> {
protected:
    KillRegression() : KillRun(GetParam().phase) {}
};

TEST_P(KillRegression, StartsAgainWhole) {
    const Found& found = GetParam();
    const qint64 total = moments();
    const QString folder = runFolder(0);
    prepare(folder);
    ASSERT_EQ(runChild(folder, total - found.fromEnd), "killed");
    check(folder, false);
    EXPECT_TRUE(leftovers(folder).contains(found.leftover)) << "the kill no longer comes at that moment";
    EXPECT_EQ(runChild(folder, 0), "passed") << "the app did not start again whole";
    check(folder, true);
}

// Killed after the migration was stored and before the older file was removed, the app restarted on
// the migrated pupil alone, whose school the migration had not stored: it asked for the school again.
INSTANTIATE_TEST_SUITE_P(Seeds, KillRegression,
                         testing::Values(Found{{Phase::Migration, "Migration"},
                                               "Migration_Seed1_EveryMoment_80of82",
                                               2,
                                               "older file of a migrated pupil"}),
                         [](const testing::TestParamInfo<Found>& info) { return info.param.name; });

} // namespace
} // namespace oralnest::test
