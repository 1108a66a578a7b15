/*
 * Checks the database that ships with the app, and the tool that builds it. The first fixture
 * opens the finished file read-only and compares it with the schema lists the app itself uses. The
 * second builds small databases in a scratch folder from the real schema.sql, with or without a
 * JSON catalogue, and looks at the defaults, the inserted rows and the clean-up after a refusal.
 */
#include "database/shipped_database.h"
#include "records/schema.h"
#include "records/sqlite.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::HasSubstr;

const QString SOURCES = QStringLiteral(ORALNEST_DATABASE_SOURCES);

// The statement has to name its result n and return at least one row, as COUNT(*) without grouping
// does, because front() needs one.
qint64 count(sqlite::Connection& db, const QString& statement, const QVariantList& values = {}) {
    return db.run(statement, values).rows.front().integer("n");
}

class ShippedDatabase : public testing::Test {
protected:
    // A new connection for each test, and read-only, so that no test can alter the file that
    // ships.
    sqlite::Connection db{ORALNEST_SHIPPED_DATABASE, sqlite::Connection::Mode::ReadOnly};
};

TEST_F(ShippedDatabase, HoldsEveryTableWithTheAppsColumnsAndIndexes) {
    ASSERT_EQ(databaseTables().size(), 15u);
    for (const TableSchema& table : databaseTables()) {
        QStringList columns;
        for (const Row& column : db.run("SELECT name FROM pragma_table_info(?)", {table.name}).rows)
            columns << column.text("name");
        EXPECT_EQ(columns, table.columns) << table.name.toStdString();
    }
    for (const TableIndex& index : databaseIndexes()) {
        QStringList columns;
        for (const Row& column : db.run("SELECT name FROM pragma_index_info(?)", {index.name}).rows)
            columns << column.text("name");
        EXPECT_EQ(columns, index.columns) << index.name.toStdString();
        // The columns alone do not tell which table an index belongs to, so its name and table are
        // looked up together.
        EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM sqlite_master WHERE name = ? AND tbl_name = ?",
                        {index.name, index.table}),
                  1);
    }
}

TEST_F(ShippedDatabase, ThePupilsTablesAreEmpty) {
    for (const TableSchema& table : databaseTables()) {
        // Areas and catalogue rows ship with the app. The remaining tables are to be filled on the
        // device, so a row in one of them would reach every user.
        if (table.name == "area" || catalogueTables().contains(table.name))
            continue;
        // A table name cannot be a bound parameter, so it is quoted and becomes part of the
        // statement.
        EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM " + sqlite::quoted(table.name)), 0)
            << table.name.toStdString();
    }
}

TEST_F(ShippedDatabase, TheAreaTreeHasProvincesAndMunicipalDistricts) {
    EXPECT_EQ(count(db, "SELECT COUNT(*) AS n FROM area WHERE parentId = 1"), 34);
    for (int municipality : {2, 3, 10, 23})
        EXPECT_GT(count(db, "SELECT COUNT(*) AS n FROM area WHERE parentId = ?", {municipality}), 10)
            << municipality;
    EXPECT_EQ(db.run("SELECT name FROM area WHERE id = 2").rows.front().text("name"), "北京市");
}

TEST_F(ShippedDatabase, CatalogueRowsReferToBooksThatExist) {
    // Counts the rows that point to no book: a unit with bookId 99 and no book 99 would make it 1.
    for (const char* table : {"unit", "unitQX"})
        EXPECT_EQ(count(db, QString("SELECT COUNT(*) AS n FROM %1 WHERE bookId NOT IN (SELECT id FROM book)")
                                .arg(table)),
                  0)
            << table;
}

class DatabaseTool : public testing::Test {
protected:
    QString target = test::scratchDir().filePath("tool/data107.db");
    QString catalogue(const QByteArray& json) {
        return test::writeFile(test::scratchDir().filePath("tool/catalogue.json"), json);
    }
    // The target's folder must exist before a build. The test of new log rows writes no catalogue,
    // so it cannot rely on writeFile for that.
    void SetUp() override { QDir().mkpath(QFileInfo(target).path()); }
};

TEST_F(DatabaseTool, NewLogRowsReadAsUnsynchronisedWithZeroCounts) {
    tools::buildShippedDatabase({.schema = SOURCES + "/schema.sql"}, target);
    sqlite::Connection db(target, sqlite::Connection::Mode::ReadWrite);
    // Columns that hold an id or a name. The others, apart from unsent, have to read 0 in a new
    // row, so a column added to a log table needs a default of 0 or an entry here.
    const QStringList notCounts{"curriculumId", "bookId",     "unitId",     "courseId",
                                "sentenceId",   "courseName", "coursePage", "studentId"};
    for (const auto& [table, id] : std::vector<std::pair<QString, QString>>{{"course_log", "courseId"},
                                                                            {"course_log_day", "courseId"},
                                                                            {"sentence_log", "sentenceId"},
                                                                            {"unit_log", "unitId"}}) {
        // Sets nothing but the id, so the values read back in the other columns are the defaults
        // of the schema.
        db.run(QString("INSERT INTO %1 (%2) VALUES (1)").arg(table, id));
        const Row row = db.run(QString("SELECT * FROM %1").arg(table)).rows.front();
        for (const auto& [column, value] : row.columns()) {
            if (!notCounts.contains(column) && column != "unsent") {
                EXPECT_EQ(value, QVariant(qint64(0))) << (table + "." + column).toStdString();
            }
        }
        // Without the device's mark a row is judged by its times, and a syncTime of 0 has never gone up.
        EXPECT_FALSE(row.value("unsent").isValid()) << table.toStdString();
    }
    // The class number is compared as the text "0", while the two synchronisation columns are read
    // as numbers.
    db.run("INSERT INTO student (id) VALUES (1)");
    const Row pupil = db.run("SELECT * FROM student").rows.front();
    EXPECT_EQ(pupil.text("classNo"), "0");
    EXPECT_EQ(pupil.integer("isSync", -1), 0);
    EXPECT_EQ(pupil.integer("syncTime", -1), 0);
}

TEST_F(DatabaseTool, InsertsCatalogueRowsByColumnNameAndIgnoresPackages) {
    // The unit's keys are not in the order of a table that starts with its id, which shows that
    // values go in by name and not by position. The quotes in the book's name have to survive
    // unchanged, isEmbed is not given and still has to read 0, and packages is a key without a
    // table of its own.
    const QString json = catalogue(R"({"book": [{"id": 1, "name": "Book 'One'", "sequence": 1}],
        "unit": [{"name": "Unit 1", "id": 10, "bookId": 1, "page": "2", "level": 1}],
        "unitQX": [{"id": 20, "bookId": 1, "curriculumId": 3, "name": "Workbook"}],
        "packages": [{"kind": "textbook", "file": "a.zip"}]})");
    tools::buildShippedDatabase({.schema = SOURCES + "/schema.sql", .catalogue = json}, target);
    sqlite::Connection db(target, sqlite::Connection::Mode::ReadOnly);
    EXPECT_EQ(db.run("SELECT name FROM book").rows.front().text("name"), "Book 'One'");
    const Row unit = db.run("SELECT * FROM unit").rows.front();
    EXPECT_EQ(unit.integer("id"), 10);
    EXPECT_EQ(unit.text("page"), "2");
    EXPECT_EQ(unit.integer("isEmbed", -1), 0);
    EXPECT_EQ(db.run("SELECT curriculumId FROM unitQX").rows.front().integer("curriculumId"), 3);
}

TEST_F(DatabaseTool, RefusesAColumnTheTableLacksAndLeavesNoFile) {
    // The backslash is a JSON escape, so the key holds a real double quote, which would end a
    // quoted column name if it were pasted into the statement. It has to be refused as an unknown
    // column.
    const QString json = catalogue(R"({"book": [{"id": 1, "name\" TEXT); DROP TABLE area; --": "x"}]})");
    try {
        // Uses a path of its own, so a database from another test cannot be taken for a leftover
        // of this build.
        tools::buildShippedDatabase({.schema = SOURCES + "/schema.sql", .catalogue = json}, target + ".bad");
        FAIL() << "built";
    } catch (const tools::BuildError& error) {
        EXPECT_THAT(error.what(), HasSubstr("has no column"));
    }
    // Neither the target nor the .part file beside it may remain, or a later step could take a
    // half-built database for a finished one.
    EXPECT_FALSE(QFileInfo::exists(target + ".bad"));
    EXPECT_FALSE(QFileInfo::exists(target + ".bad.part"));
}

} // namespace
} // namespace oralnest
