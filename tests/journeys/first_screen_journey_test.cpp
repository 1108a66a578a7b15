/*
 * Starts the whole app once per stored-pupil scenario and checks which screen it opens on. Each
 * parameter row is first turned into a database in the storage folder, and only then is the app
 * object constructed, so that the app finds the data as it starts. The test then waits for the
 * expected screen by name and saves a screenshot under the scenario's name.
 */
#include "platform/system/folders.h"
#include "records/sqlite.h"
#include "support/app/app_harness.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

/// A database as an earlier run left it, in the storage folder or under an older file name.
void storeDatabase(const QString& name, const QVariantList& pupil) {
    const QString path = Folders::storage().filePath(name);
    // QFile::copy refuses to overwrite, so this also fails when a database of that name already
    // lies in the storage folder.
    ASSERT_TRUE(QFile::copy(Folders::application().filePath("data107.db"), path));
    // The copy takes over the permissions of its source, and the insert below needs a writable
    // file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (pupil.isEmpty())
        return;
    sqlite::Connection(path, sqlite::Connection::Mode::ReadWrite)
        .run("INSERT INTO student (id, username, bookId, curriculumId, schoolName) VALUES (5, 'xiaohong', ?, "
             "1, ?)",
             pupil);
}

struct Case {
    const char* name;
    const char* file;
    QVariantList pupil; // bookId, schoolName
    const char* screen;
};

class FirstScreenJourney : public testing::TestWithParam<Case> {};

TEST_P(FirstScreenJourney, OpensTheScreenThatTheStoredPupilCallsFor) {
    const Case& scenario = GetParam();
    Folders::storage().mkpath(".");
    // An empty file name stores nothing, so the app starts with no database from an earlier run.
    if (*scenario.file)
        storeDatabase(scenario.file, scenario.pupil);
    test::App app;
    app.waitUntilReady();
    EXPECT_TRUE(app.waitForScreen(scenario.screen)) << "on " << app.screen().toStdString();
    app.ui().screenshot(QString("first-screen-") + scenario.name);
    if (QString(scenario.file) == "data.db") {
        EXPECT_FALSE(Folders::storage().exists("data.db")) << "the older file goes once migrated";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstScreenJourney,
                         testing::Values(Case{"nobody", "", {}, "loginScreen"},
                                         Case{"no-book", "data107.db", {0, "实验小学"}, "GradeScreen"},
                                         Case{"with-book", "data107.db", {74, "实验小学"}, "UnitScreen"},
                                         Case{
                                             "no-school", "data107.db", {74, QVariant()}, "SchoolMainScreen"},
                                         Case{"older-file", "data.db", {74, "实验小学"}, "UnitScreen"}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "no-book" becomes "nobook".
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace oralnest
