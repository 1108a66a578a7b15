/*
 * Opens the database file and brings it to a usable state whenever a store is built: the folder
 * first, then the tables, then the fixed classes. Each step leaves alone what is already there, so
 * it can run on every start without touching stored data. The reference that database() hands out
 * is good only while the store lives.
 */
#include "store.h"

namespace oralnest::server {
namespace {

// IF NOT EXISTS skips a table that is already there, so a column added here does not reach an
// existing database file. The primary keys set how fine each log is: course_log holds one row per
// pupil and course, course_log_day one per pupil, course and day. AUTOINCREMENT keeps the id of a
// deleted account from being given to a new one.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS account (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    passwordHash TEXT NOT NULL,
    nickname TEXT NOT NULL DEFAULT '',
    classId INTEGER NOT NULL DEFAULT 0,
    className TEXT NOT NULL DEFAULT '',
    year INTEGER NOT NULL DEFAULT 0,
    classNo INTEGER NOT NULL DEFAULT 0,
    curriculumId INTEGER NOT NULL DEFAULT 0,
    bookId INTEGER NOT NULL DEFAULT 0,
    bookName TEXT NOT NULL DEFAULT '',
    schoolId INTEGER NOT NULL DEFAULT 0,
    schoolName TEXT NOT NULL DEFAULT '',
    provinceId INTEGER NOT NULL DEFAULT 0,
    cityId INTEGER NOT NULL DEFAULT 0,
    countyId INTEGER NOT NULL DEFAULT 0,
    goldCount INTEGER NOT NULL DEFAULT 0,
    goldWeek INTEGER NOT NULL DEFAULT 0,
    likeCount INTEGER NOT NULL DEFAULT 0,
    likeWeek INTEGER NOT NULL DEFAULT 0,
    syncTime INTEGER NOT NULL DEFAULT 0,
    updated INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS class (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    teacher TEXT NOT NULL,
    school TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS school (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    provinceId INTEGER NOT NULL,
    cityId INTEGER NOT NULL,
    countyId INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS school_area ON school (provinceId, cityId, countyId);
CREATE TABLE IF NOT EXISTS course_log (
    memberId INTEGER NOT NULL REFERENCES account (id),
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER, courseId INTEGER NOT NULL, progress INTEGER,
    listen INTEGER, record INTEGER, score INTEGER, bestScore INTEGER, createTime INTEGER, syncTime INTEGER,
    PRIMARY KEY (memberId, courseId)
);
CREATE TABLE IF NOT EXISTS course_log_day (
    memberId INTEGER NOT NULL REFERENCES account (id),
    day TEXT NOT NULL,
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER, courseId INTEGER NOT NULL, courseName TEXT,
    coursePage TEXT, listen INTEGER, record INTEGER, score INTEGER, remark INTEGER, createTime INTEGER,
    syncTime INTEGER,
    PRIMARY KEY (memberId, courseId, day)
);
CREATE TABLE IF NOT EXISTS sentence_log (
    memberId INTEGER NOT NULL REFERENCES account (id),
    courseId INTEGER, sentenceId INTEGER NOT NULL, listen INTEGER, record INTEGER, score INTEGER,
    createTime INTEGER, syncTime INTEGER,
    PRIMARY KEY (memberId, sentenceId)
);
CREATE TABLE IF NOT EXISTS unit_log (
    memberId INTEGER NOT NULL REFERENCES account (id),
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER NOT NULL, progress INTEGER, score INTEGER,
    createTime INTEGER, syncTime INTEGER,
    PRIMARY KEY (memberId, unitId)
);
)sql";

/// The classes a pupil can join by number on this server.
struct SeedClass {
    // Becomes the primary key of the class row, so it must be unique within the list.
    int number;
    const char* name;
    const char* teacher;
    const char* school;
};

constexpr SeedClass CLASSES[] = {
    {310101, "三年级(1)班", "王丽华", "东城区新华小学"},
    {310102, "三年级(2)班", "李建国", "东城区新华小学"},
    {420301, "四年级(3)班", "张晓燕", "海淀区实验小学"},
    {520105, "五年级(5)班", "陈志明", "朝阳区第一小学"},
};

} // namespace

// The database member is built before the constructor body runs, and SQLite does not create
// missing folders. The comma expression therefore makes the folder first and then yields the file
// path as the argument.
Store::Store(const QDir& dataDir) : database_((dataDir.mkpath("."), dataDir.filePath(FILE_NAME))) {
    database_.script(SCHEMA);
    // OR IGNORE keeps a row whose id already exists, so restarts add no duplicates, and a name or
    // teacher edited in the list does not change a class stored earlier. The inserts need the
    // class table, so the schema script has to come first.
    for (const SeedClass& seed : CLASSES)
        database_.run("INSERT OR IGNORE INTO class (id, name, teacher, school) VALUES (?, ?, ?, ?)",
                      {seed.number, QString::fromUtf8(seed.name), QString::fromUtf8(seed.teacher),
                       QString::fromUtf8(seed.school)});
}

} // namespace oralnest::server
