/*
 * Exercises the life of the app's database file: the first start, later starts that add columns
 * and replace the catalogue, damaged or unopenable files, old databases, transactions and logging.
 * Most tests bring the store into some state, call DataManager::init() again as a new start would,
 * and then look at both the files on disk and the rows. The live connection, the store folder and
 * StateManager are shared static state, so the order of damage, init and checks matters within a
 * test.
 */
#include "base/action.h"
#include "base/clock.h"
#include "platform/system/key_value_store.h"
#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/log_data.h"
#include "records/practice_log.h"
#include "records/student_data.h"
#include "records/support/records_fixture.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::HasSubstr;
using testing::Not;

class DataManagerTest : public test::RecordsTest {
protected:
    // Static, so that the captureless lambdas in the damage cases can call it without a fixture
    // object.
    static QString live() { return DataManager::storeDir().filePath(DataManager::DB); }
    // Sorted by name, because SQLite promises no order without ORDER BY and the callers compare
    // with fixed lists.
    static QStringList indexesOf(const QString& table) {
        QStringList names;
        for (const Row& row : DataManager::execute("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                   "tbl_name = ? ORDER BY name",
                                                   {table})
                                  .rows)
            names << row.text("name");
        return names;
    }
};

TEST_F(DataManagerTest, FirstRunCopiesTheShippedFileFoldersAndSounds) {
    // The body calls no init itself; it checks the store just as the fixture hands it over.
    for (const char* folder : {"resource", "record", "practice", "assets"})
        EXPECT_TRUE(DataManager::storeDir().exists(folder)) << folder;
    for (const QString& sound : DataManager::FEEDBACK_SOUNDS)
        EXPECT_TRUE(DataManager::storeDir().exists("assets/" + sound)) << sound.toStdString();
    EXPECT_FALSE(StudentData::hasStudent());
    EXPECT_EQ(DataManager::execute("SELECT COUNT(*) AS n FROM area").rows.front().integer("n"), 3548);
    EXPECT_TRUE(QFileInfo(live()).isWritable());
}

TEST_F(DataManagerTest, ALeftoverAsideFileIsNotTakenForTheDatabase) {
    // With the live file gone, the half-written .part file is the only candidate left. init has to
    // make a fresh copy from the shipped file and clear the leftover away, which the area count
    // and the missing .part file show.
    QFile::remove(live());
    test::writeFile(live() + ".part", "half a database");
    DataManager::init();
    EXPECT_FALSE(QFileInfo::exists(live() + ".part"));
    EXPECT_EQ(DataManager::execute("SELECT COUNT(*) AS n FROM area").rows.front().integer("n"), 3548);
}

TEST_F(DataManagerTest, ALaterRunAddsTheSyncColumnAndReplacesOnlyTheCatalogue) {
    // Puts the table back into the shape it had before the column existed. The pupil is added
    // after this, so the row is stored without any value for isSync.
    DataManager::execute("ALTER TABLE student DROP COLUMN isSync");
    StudentData::addStudent(Student{.id = 5, .username = "pupil"});
    insertRows("book", {{{"id", 99}, {"name", "old book"}}});
    CourseLogData::addCourseLog(CourseLog{.courseId = 8, .listen = 2});
    SchoolData::insetSchool(SchoolDataInfo{.id = 1, .name = "小学"});
    // Book Two comes second in the list but has the lower sequence, so that the check on books[0]
    // below proves sorting by sequence and not by id or insertion.
    shipCatalogue({{"book", QJsonArray{QJsonObject{{"id", 1}, {"name", "Book One"}, {"sequence", 2}},
                                       QJsonObject{{"id", 2}, {"name", "Book Two"}, {"sequence", 1}}}},
                   {"unitQX", QJsonArray{QJsonObject{{"id", 7}, {"bookId", 1}, {"name", "Workbook 1"}}}}});

    DataManager::init();

    StateManager::studentId = 5;
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent()) << "an existing pupil reads the new column as false";
    StudentData::isSyncUpdateStudent(1);
    EXPECT_TRUE(StudentData::getIsSyncUpdateStudent());
    const Rows books = BookData::getBookList();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].text("name"), "Book Two");
    // Book 99 was only in the old catalogue. Its absence shows that the table is replaced as a
    // whole, not merged with the new rows.
    EXPECT_FALSE(BookData::getBook(99));
    EXPECT_EQ(UnitQXData::getUnitQXList(1).size(), 1u);
    // The indexes have to exist after the replacement too, or lookups by id and bookId would scan
    // the whole table.
    EXPECT_EQ(indexesOf("book"), QStringList{"book_id"});
    EXPECT_EQ(indexesOf("unit"), (QStringList{"unit_bookId", "unit_id"}));
    EXPECT_EQ(StudentData::getStudent()->text("username"), "pupil");
    EXPECT_EQ(CourseLogData::getCourseLog(8)->integer("listen"), 2);
    EXPECT_EQ(SchoolData::getSchool()->name, "小学");

    // The flag was set to 1 above; adding the column a second time or resetting it would lose that
    // value.
    DataManager::init();
    EXPECT_TRUE(StudentData::getIsSyncUpdateStudent()) << "a run with the column present changes nothing";
}

// A file of the version before the device's mark, whose rows were stamped by a server with a clock a day
// ahead of the device's: the mark comes in, the old rows keep the state their times gave them, and practice
// after it goes up however the times compare.
TEST_F(DataManagerTest, ALaterRunAddsTheDevicesMarkAndOldRowsKeepTheirState) {
    // The server's clock runs 24 hours ahead, so a plain comparison of times would hold new
    // practice back for a day.
    const qint64 now = getTimestamp(), serverTime = now + 24 * 3600;
    for (const char* table : {"course_log", "course_log_day", "sentence_log", "unit_log"})
        DataManager::execute(QString("ALTER TABLE %1 DROP COLUMN unsent").arg(table));
    // By their times, row 1 was sent (created before its syncTime), row 2 never was (syncTime 0),
    // and row 3 changed one second after it was sent. So 2 and 3 must be waiting once the mark has
    // been added.
    insertRows("course_log", {{{"courseId", 1}, {"createTime", now - 60}, {"syncTime", serverTime}},
                              {{"courseId", 2}, {"createTime", now - 60}, {"syncTime", 0}},
                              {{"courseId", 3}, {"createTime", serverTime + 1}, {"syncTime", serverTime}}});
    insertRows("sentence_log", {{{"sentenceId", 10}, {"createTime", now - 60}, {"syncTime", serverTime}}});

    DataManager::init();

    // Asks for the waiting rows afresh at each call, so the same check serves before the practice,
    // after it and after another start.
    const auto waiting = [] {
        std::vector<qint64> ids;
        for (const Row& row : CourseLogData::getCourseLogListSync())
            ids.push_back(row.integer("courseId"));
        return ids;
    };
    EXPECT_EQ(waiting(), (std::vector<qint64>{2, 3}));
    EXPECT_TRUE(SentenceLogData::getSentenceLogListSync().empty());
    // The fourth argument is the lesson, here course 1. Its syncTime still lies in the future, so
    // only the mark can bring it back into the waiting list.
    PracticeLog::updateCourseLog(1, 2, 3, 1, {1}, {1}, {80});
    PracticeLog::updateSentenceLog(1, 10, 1);
    EXPECT_EQ(waiting(), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(SentenceLogData::getSentenceLogListSync().size(), 1u);

    DataManager::init();
    EXPECT_EQ(waiting(), (std::vector<qint64>{1, 2, 3})) << "a run with the column present changes nothing";
}

TEST_F(DataManagerTest, MissingSoundsAndFoldersComeBackAtTheNextStart) {
    DataManager::storeDir().remove("assets/good.mp3");
    QDir(DataManager::getResourceRecord()).removeRecursively();
    DataManager::init();
    EXPECT_TRUE(DataManager::storeDir().exists("assets/good.mp3"));
    EXPECT_TRUE(DataManager::getResourceRecord().exists());
}

TEST_F(DataManagerTest, ADamagedDatabaseIsKeptAsideAndReplaced) {
    // The first two cases spoil the bytes of the file. The last two go through SQL and leave a
    // valid SQLite file, so the check at the start has to look at tables and columns and not
    // merely at whether the file opens. Each case relies on the init of the round before it having
    // put a whole database back.
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [] { test::writeFile(live(), QByteArray(4096, 'x')); }},
        {"empty", [] { test::writeFile(live(), {}); }},
        {"no pupil table", [] { DataManager::execute("DROP TABLE student"); }},
        {"a column missing", [] { DataManager::execute("ALTER TABLE course_log_day DROP COLUMN remark"); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // Clears the files kept in the previous round; otherwise the name ending in -2 would
        // already be taken and the expected name below would not fit.
        for (const QString& kept : DataManager::storeDir().entryList({"*.damaged*"}))
            DataManager::storeDir().remove(kept);
        StudentData::addStudent(Student{.id = 5, .username = "pupil"});
        damage();
        // Read after the damage and before init, so the comparison below proves that the kept file
        // is the damaged one byte for byte.
        const QByteArray damaged = test::readFile(live());
        // Occupies the first free name. The earlier file must keep its content, and the new one
        // has to move on to the suffix -2.
        test::writeFile(live() + ".damaged", "kept at an earlier start");

        const DataManager::Start start = DataManager::init();

        // An ASSERT, because the next line dereferences the optional.
        ASSERT_EQ(start.keptAside, live() + ".damaged-2");
        EXPECT_EQ(test::readFile(*start.keptAside), damaged);
        EXPECT_EQ(test::readFile(live() + ".damaged"), "kept at an earlier start");
        EXPECT_FALSE(StudentData::hasStudent()) << "the shipped copy took its place";
        EXPECT_EQ(DataManager::execute("SELECT COUNT(*) AS n FROM area").rows.front().integer("n"), 3548);
        EXPECT_FALSE(DataManager::init().keptAside) << "the copy is whole at the next start";
    }
}

TEST_F(DataManagerTest, ADatabaseThatCannotBeOpenedIsReportedAndLeft) {
    QFile::remove(live());
    // A folder under the database's name cannot be opened as a file. The folder inside it makes it
    // non-empty and shows afterwards that nothing was deleted or moved.
    ASSERT_TRUE(DataManager::storeDir().mkpath(DataManager::DB + "/inside"));
    EXPECT_THROW(DataManager::init(), ActionError);
    // The failure is not confined to init: later queries throw as well instead of quietly working
    // on some other database.
    EXPECT_THROW(StudentData::hasStudent(), ActionError);
    EXPECT_TRUE(DataManager::storeDir().exists(DataManager::DB + "/inside"));
    EXPECT_TRUE(DataManager::storeDir().entryList({"*.damaged*"}).isEmpty());
    EXPECT_TRUE(DataManager::storeDir().exists("assets/good.mp3")) << "the rest of the start still ran";
}

TEST_F(DataManagerTest, AnOldDatabaseThatCannotBeReadIsToldApartAndKeptAside) {
    test::writeFile(DataManager::storeDir().filePath("data.db"), QByteArray(4096, 'x'));
    // A whole, older file stands next to the unreadable one. The read must still throw and not
    // skip ahead to it, since data.db comes first and its pupil would be passed over unnoticed.
    test::buildDatabase(DataManager::storeDir().filePath("data106.db"));
    EXPECT_THROW(StudentData::hasStudentOld(), OldDatabaseError);
    EXPECT_EQ(DataManager::keepOldAside(), DataManager::storeDir().filePath("data.db.damaged"));
    EXPECT_EQ(test::readFile(DataManager::storeDir().filePath("data.db.damaged")), QByteArray(4096, 'x'));
    EXPECT_FALSE(StudentData::hasStudentOld()) << "the next older file is read";
    DataManager::clearOld();
    EXPECT_TRUE(DataManager::storeDir().exists("data.db.damaged")) << "a kept file is not deleted";
    // Both old files are gone by now, so there is nothing to move and the result is empty.
    EXPECT_FALSE(DataManager::keepOldAside());
}

TEST_F(DataManagerTest, TheScoreAsLevelSettingStartsTrueAndIsStored) {
    EXPECT_TRUE(DataManager::getIsShowIcon());
    // Looked up after the first read: by then the default has been written to the store, not just
    // returned.
    EXPECT_EQ(KeyValueStore::named("oralnest").value("isShowIcon"), QVariant(true));
    DataManager::setIsShowIcon(false);
    // Drops the store's state between writing and reading, so the false has to come from what
    // outlasts the reset.
    KeyValueStore::reset();
    EXPECT_FALSE(DataManager::getIsShowIcon());
}

TEST_F(DataManagerTest, OldDatabasesAreReadInOrderAndCleared) {
    // No old file exists yet. That is a normal state, answered with empty results and a copy count
    // of 0, not with an exception.
    EXPECT_FALSE(DataManager::executeOld("SELECT * FROM student"));
    EXPECT_FALSE(StudentData::hasStudentOld());
    EXPECT_FALSE(StudentData::getStudentOld());
    EXPECT_FALSE(BookData::getBookOld(1));
    EXPECT_EQ(CourseLogData::copyOldToNew(), 0);

    // Both files get the same lessons and differ only in the username, which is the file's own
    // name and so tells which of them was read.
    for (const char* name : {"data.db", "data106.db"}) {
        const QString path = DataManager::storeDir().filePath(name);
        test::buildDatabase(path);
        sqlite::Connection old(path, sqlite::Connection::Mode::ReadWrite);
        old.run("INSERT INTO student (id, username) VALUES (?, ?)", {1, QString(name)});
        old.run("INSERT INTO course_log (courseId, listen, bestScore) VALUES (3, 1, 80), (4, 2, -1)");
    }
    EXPECT_TRUE(StudentData::hasStudentOld());
    EXPECT_EQ(StudentData::getStudentOld()->text("username"), "data.db");
    // Each file holds two lessons, so a count of 2 and not 4 shows that only one file is copied.
    EXPECT_EQ(CourseLogData::copyOldToNew(), 2);
    const Rows copied = tableRows("course_log");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].integer("bestScore"), 80);
    EXPECT_EQ(copied[1].integer("bestScore"), 0) << "-1 is not copied; the column keeps its default";

    DataManager::clearOld();
    EXPECT_FALSE(DataManager::storeDir().exists("data.db"));
    EXPECT_FALSE(DataManager::storeDir().exists("data106.db"));
}

TEST_F(DataManagerTest, AFailingStatementRollsItsTransactionBack) {
    // The first insert succeeds, then the unknown table throws before commit() is reached. Leaving
    // the scope without a commit has to undo the insert as well.
    EXPECT_THROW(
        {
            DataManager::Transaction transaction;
            CourseLogData::addCourseLog(CourseLog{.courseId = 1});
            DataManager::execute("INSERT INTO no_such_table VALUES (1)");
            transaction.commit();
        },
        ActionError);
    EXPECT_FALSE(CourseLogData::getCourseLog(1));

    {
        // Transactions nest, but only the outermost commit makes anything permanent. Lesson 2 is
        // visible while outer is open and disappears with it, although inner was committed.
        DataManager::Transaction outer;
        {
            DataManager::Transaction inner;
            CourseLogData::addCourseLog(CourseLog{.courseId = 2});
            inner.commit();
        }
        EXPECT_TRUE(CourseLogData::getCourseLog(2)) << "statements inside see each other's writes";
    }
    EXPECT_FALSE(CourseLogData::getCourseLog(2)) << "nothing is kept without the outer commit";

    {
        DataManager::Transaction transaction;
        CourseLogData::addCourseLog(CourseLog{.courseId = 3});
        transaction.commit();
    }
    EXPECT_TRUE(CourseLogData::getCourseLog(3));
}

TEST_F(DataManagerTest, AFailureIsLoggedWithoutItsValues) {
    // A Qt message handler is a plain function pointer, so the lambda cannot capture and needs a
    // static list. It outlives the test body, hence the clear().
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { lines << line; });
    EXPECT_THROW(DataManager::execute("UPDATE student SET password = ? WHERE id = ?", {"secret-pw", 1}),
                 ActionError);
    // Put back before the assertions, because a failing ASSERT returns at once and would leave the
    // handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_FALSE(lines.isEmpty());
    // The column name belongs to the statement's text and may be logged; the bound value may not.
    EXPECT_THAT(lines.join('\n').toStdString(), HasSubstr("password"));
    EXPECT_THAT(lines.join('\n').toStdString(), Not(HasSubstr("secret-pw")));
}

TEST_F(DataManagerTest, OneCallRunsExactlyOneStatement) {
    StudentData::addStudent(Student{.id = 1});
    // SQLite prepares only the first statement of a text. The call must refuse the rest instead of
    // ignoring it, and the pupil still present at the end shows that the DELETE did not run.
    EXPECT_THROW(DataManager::execute("SELECT 1; DELETE FROM student"), ActionError);
    EXPECT_THROW(DataManager::execute("SELECT ?", {1, 2}), ActionError) << "values that fit no parameter";
    EXPECT_TRUE(StudentData::hasStudent());
}

TEST_F(DataManagerTest, StorageFoldersDoNotDependOnTheUnit) {
    EXPECT_EQ(DataManager::getResourceDir().path(), DataManager::storeDir().filePath("resource"));
    EXPECT_EQ(DataManager::getResourcePractice().path(), DataManager::storeDir().filePath("practice"));
    EXPECT_EQ(DataManager::getResourceRecord().path(), DataManager::storeDir().filePath("record"));
}

} // namespace
} // namespace oralnest
