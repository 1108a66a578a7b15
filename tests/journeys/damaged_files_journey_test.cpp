/*
 * Starts the whole app on database files that are random, empty, cut short, lacking a table or
 * impossible to open, and checks what the pupil sees and what is left on the disk. Each test
 * prepares the storage folder first and builds the app after it, since the start is what finds the
 * damage. A further test puts records on the server and follows them back through login and
 * synchronisation. The last one checks the start that comes after a repaired one.
 */
#include "platform/system/folders.h"
#include "records/log_data.h"
#include "records/sqlite.h"
#include "server/accounts.h"
#include "server/fields.h"
#include "server/learning_records.h"
#include "server/store.h"
#include "shell/controller_base.h"
#include "shell/popup_manager.h"
#include "shell/sync_run.h"
#include "shell/ui_manager.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

#include <random>

namespace oralnest {
namespace {

// The popup's text, searched for word for word: the local study records cannot be read, and those
// on the server come back after the next login and synchronisation.
const QString UNREADABLE = QStringLiteral("本地的学习记录无法读取，服务器上的记录会在下次登录并同步后恢复。");

QByteArray randomBytes(int size) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 generator(17);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

/// The shipped database as an earlier run left it, with a pupil row.
QByteArray databaseWithPupil(const QString& dropTable = {}) {
    // Made anew at each call; the old copy is removed first because QFile::copy does not
    // overwrite.
    const QString path = test::scratchDir().filePath("made.db");
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(Folders::application().filePath("data107.db"), path));
    // The copy takes over the permissions of its source, so it is made writable before the row
    // goes in.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block closes the connection before the file is read, so that the bytes returned are
        // those of a finished database.
        sqlite::Connection db(path, sqlite::Connection::Mode::ReadWrite);
        db.run(
            "INSERT INTO student (id, username, bookId, curriculumId, schoolName) VALUES (5, 'xiaohong', 74, "
            "1, '实验小学')");
        if (!dropTable.isEmpty())
            db.run("DROP TABLE " + sqlite::quoted(dropTable));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The content is a function because the table below is built before the tests run; the bytes are
// made only inside the test, when the folders they need are set up.
struct Case {
    const char* name;
    const char* file;
    std::function<QByteArray()> content;
};

// The old cases damage data.db and the live ones data107.db, which decides what the test expects.
// first(180224) needs a database of at least that many bytes.
const Case CASES[] = {
    {"oldRandomBytes", "data.db", [] { return randomBytes(16384); }},
    {"oldWithoutDayLog", "data.db", [] { return databaseWithPupil("course_log_day"); }},
    {"oldEmpty", "data.db", [] { return QByteArray(); }},
    {"oldTruncated", "data.db", [] { return databaseWithPupil().first(180224); }},
    {"liveRandomBytes", "data107.db", [] { return randomBytes(16384); }},
    {"liveEmpty", "data107.db", [] { return QByteArray(); }},
    {"liveTruncated", "data107.db", [] { return databaseWithPupil().first(180224); }},
    {"liveWithoutDayLog", "data107.db", [] { return databaseWithPupil("course_log_day"); }},
};

/// Every start on a damaged file reaches a first screen that the pupil can use, without the launch image;
/// the damaged file is kept under another name, and a live database that was replaced is explained.
class DamagedStart : public testing::TestWithParam<Case> {};

TEST_P(DamagedStart, ReachesAUsableFirstScreenAndKeepsTheFileAside) {
    const Case& scenario = GetParam();
    // A damaged live database is replaced and explained in a popup; a damaged older one is only
    // moved aside, without a word.
    const bool live = QString(scenario.file) == "data107.db";
    const QByteArray damaged = scenario.content();
    if (live) {
        // A file kept at an earlier start stays as it is.
        ASSERT_TRUE(QFile::copy(Folders::application().filePath("data107.db"),
                                Folders::storage().filePath("data107.db.damaged")));
    }
    // Written before the app is built, so that this start is the one that meets the damage.
    test::writeFile(Folders::storage().filePath(scenario.file), damaged);

    test::App app;
    ASSERT_NO_THROW(app.waitUntilReady());
    ASSERT_TRUE(app.waitForScreen("loginScreen")) << app.screen().toStdString();
    EXPECT_EQ(UiManager::landing(), nullptr) << "the launch image has gone";
    app.ui().screenshot(QString("damaged-") + scenario.name);

    // The live cases put a file under the first name above, so the new one must take the next:
    // data107.db.damaged-2. The old cases find data.db.damaged free.
    const QString kept =
        Folders::storage().filePath(scenario.file + QString(live ? ".damaged-2" : ".damaged"));
    EXPECT_EQ(test::readFile(kept), damaged) << "kept as it was, at " << kept.toStdString();
    if (live) {
        // The file kept earlier must still equal the shipped database, which shows that it was not
        // overwritten.
        EXPECT_EQ(test::readFile(Folders::storage().filePath("data107.db.damaged")),
                  test::readFile(Folders::application().filePath("data107.db")));
        EXPECT_NE(test::readFile(Folders::storage().filePath("data107.db")), damaged);
        ASSERT_NE(app.ui().find(UNREADABLE), nullptr) << app.ui().texts().join("|").toStdString();
        test::answerPopup(app.ui(), QStringLiteral("确定"));
    } else {
        EXPECT_FALSE(Folders::storage().exists(scenario.file)) << "no longer taken for an older database";
        EXPECT_FALSE(PopupManager::isShowing());
    }
    // Half a second more, in which a second popup would have time to appear.
    app.ui().step(500ms);
    EXPECT_FALSE(PopupManager::isShowing());

    app.ui().tap(QStringLiteral("注册"));
    EXPECT_TRUE(app.waitForScreen("registerScreen")) << "the login screen takes taps";

    // Runs the last test of this file, named here without its DISABLED_ prefix, on the storage
    // that this start left.
    EXPECT_TRUE(app.restartInto("DamagedStartAgain", "IsAPlainStart"));
    EXPECT_EQ(test::readFile(kept), damaged) << "still kept after the next start";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStart, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

/// A stored database that cannot even be opened is no damaged file to replace: it stays, and the start still
/// reaches the login screen, saying that the data could not be read or written.
TEST(UnmendableStart, AStoredDatabaseThatCannotBeOpenedIsSaidAndLeft) {
    // A folder stands where the database file should be, and the folder inside it shows afterwards
    // whether anything was cleared away.
    ASSERT_TRUE(Folders::storage().mkpath("data107.db/inside"));
    test::App app;
    ASSERT_NO_THROW(app.waitUntilReady());
    ASSERT_TRUE(app.waitForScreen("loginScreen")) << app.screen().toStdString();
    EXPECT_EQ(UiManager::landing(), nullptr);
    app.ui().screenshot("damaged-cannot-open");
    ASSERT_NE(app.ui().find(QStringLiteral("数据读写失败，请稍后再试")), nullptr)
        << app.ui().texts().join("|").toStdString();
    EXPECT_TRUE(Folders::storage().exists("data107.db/inside"));
    // Looks at all kinds of entries and not just files, because what could have been set aside
    // here is a folder.
    EXPECT_TRUE(Folders::storage().entryList({"*.damaged*"}, QDir::AllEntries).isEmpty());
    test::answerPopup(app.ui(), QStringLiteral("确定"));
    app.ui().step(500ms);
    app.ui().tap(QStringLiteral("注册"));
    EXPECT_TRUE(app.waitForScreen("registerScreen"));
}

/// What the pupil is told holds: after a start on a damaged database, the login and a synchronisation bring
/// the records that the server holds back.
TEST(DamagedStartRecords, ComeBackFromTheServerAtTheNextLoginAndSynchronisation) {
    test::writeFile(Folders::storage().filePath("data107.db"), randomBytes(16384));
    test::App app;
    app.waitUntilReady();
    {
        // The block lets go of the server's store before the pupil logs in.
        server::Store store(QDir(test::scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        const auto made = accounts.registerPupil("pupil01", "secret1");
        ASSERT_TRUE(made.value) << made.refusal.toStdString();
        accounts.setBook(made.value->id, 33, 1, QStringLiteral("一年级下册"));
        accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
        // The row to follow: lesson 330101 with a score of 70, which the end of the test looks for
        // in the local records.
        const QVariantMap lesson{{"curriculumId", 1},  {"bookId", 33}, {"unitId", 3301},
                                 {"courseId", 330101}, {"score", 70},  {"createTime", 1772400000}};
        server::LearningRecords(store.database(), accounts)
            .merge(*made.value, server::Fields(QVariantMap{{"courseLog", QVariantList{lesson}}}));
    }
    ASSERT_NE(app.ui().find(UNREADABLE), nullptr);
    test::answerPopup(app.ui(), QStringLiteral("确定"));
    app.ui().step(500ms);
    // Nothing is there locally before the login, so the row found later must have come from the
    // server.
    EXPECT_FALSE(CourseLogData::getCourseLog(330101));

    test::logIn(app, "pupil01", "secret1");
    ASSERT_TRUE(app.waitForScreen("UnitScreen")) << app.screen().toStdString();
    display::Sprite button;
    ControllerBase controller;
    controller.synchronize(button);
    // The synchronisation goes on after the call returns, so the records are read only once no run
    // is left, with 90 seconds as the limit.
    ASSERT_TRUE(test::waitUntil([] { return !SynchronizeRun::running(); }, 90s));
    const auto lesson = CourseLogData::getCourseLog(330101);
    ASSERT_TRUE(lesson) << "the server's lesson row is back";
    EXPECT_EQ(lesson->integer("score"), 70);
}

/// The start after one that kept a damaged file aside: nothing is kept again and nothing is said.
TEST(DamagedStartAgain, DISABLED_IsAPlainStart) {
    // Taken before the app starts, to compare with afterwards. GoogleTest skips a DISABLED_ test
    // in an ordinary run; on its own, with nothing kept aside, it would only compare two empty
    // lists.
    const QStringList before = Folders::storage().entryList({"*.damaged*"}, QDir::Files);
    test::App app;
    app.waitUntilReady();
    ASSERT_TRUE(app.waitForScreen("loginScreen")) << app.screen().toStdString();
    EXPECT_EQ(UiManager::landing(), nullptr);
    EXPECT_FALSE(PopupManager::isShowing()) << app.ui().texts().join("|").toStdString();
    EXPECT_EQ(Folders::storage().entryList({"*.damaged*"}, QDir::Files), before);
}

} // namespace
} // namespace oralnest
