/*
 * Builds a tiny course twice into a scratch folder and compares digests of the server files, so
 * both the set of packages and their bytes must come out the same. The first build also has to
 * clear away a package of a unit the course does not hold, and to fill the app, generated and
 * cache folders. The second build runs over the results of the first, with the cache already
 * filled.
 */
#include "course/build.h"
#include "course/source.h"
#include "support/environment.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::course;

namespace {

/// A course of one book with one unit of each kind.
QString writeSmallCourse(const QDir& dir) {
    test::writeFile(dir.filePath("exercise-types.txt"), "2 UnitPaty1Screen\n7 UnitPaty4Screen\n");
    test::writeFile(dir.filePath("covers.txt"), "9 0 1 cover_text.png\n9 1 1 cover_practice.png\n");
    test::writeFile(dir.filePath("b/book.txt"),
                    "book 9: 一年级上册\ncurriculum: 2\nenglish: Grade 1\ncolour: #64B5F6\nmascot: 🐼\n");
    // Three texts are spoken in this course: "Hi!" and "Good morning." here, and "A dog." in the
    // workbook. The test expects three files in the cache, so adding a spoken line changes that
    // count. The doubled backslash writes a backslash and an n into the file, which keeps the
    // display text on one source line.
    test::writeFile(dir.filePath("b/textbook.txt"), "textbook 901: Unit 1 Hi\nbook: 9\ncover: 👋\n"
                                                    "picture wave.png: 👋\nlesson 9011: Hi\ncover: wave.png\n"
                                                    "sentence 90111: Hi!\nsentence 90112: Good morning!\n"
                                                    "display: Good\\nmorning!\nsay: Good morning.\n");
    test::writeFile(dir.filePath("b/workbook.txt"),
                    "workbook 951: Unit 1 Hi\nbook: 9\npicture cat.jpg: 🐱\npicture dog.png: 🐶\n"
                    "part 9511: Part 1\nexercise 95111: Choose\ntype: 7\nquestion 951111\n"
                    "question: Which?\nanswer: cat.jpg|dog.png|A bird\nrecord: B\nsay: A dog.\n");
    return dir.path();
}

/// A digest of every file below a folder, by its path.
std::map<QString, QByteArray> digests(const QString& folder) {
    std::map<QString, QByteArray> found;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Keys are relative to the folder, so comparing two of these maps compares file names and
        // contents at once.
        found[QDir(folder).relativeFilePath(path)] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return found;
}

TEST(CourseBuild, IsRepeatableAndDropsThePackagesOfRemovedUnits) {
    const QDir root(test::scratchDir().filePath("build"));
    const Course course = readCourse(writeSmallCourse(root.filePath("sources")));
    const Outputs outputs{root.filePath("app"), root.filePath("server"), root.filePath("generated"),
                          root.filePath("cache")};
    // This has to exist before the first build, or its absence afterwards would prove nothing. The
    // course has no unit 900, so the name matches none of its packages.
    const QString stale =
        test::writeFile(root.filePath("server/packages/curriculum_1_book_9_unit_900.zip"), "old");

    build(course, outputs);
    const auto first = digests(root.filePath("server"));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(first.contains("packages/curriculum_2_book_9_unit_901.zip"));
    EXPECT_TRUE(first.contains("packages/curriculum_2_book_9_exercise_unit_951.zip"));
    EXPECT_TRUE(QFile::exists(root.filePath("app/qx/tarvexland/code/libs/img/cover/cover_practice.png")));
    EXPECT_TRUE(QFile::exists(root.filePath("generated/course/catalogue.json")));

    // Spoken text is kept, and the same sources give the same bytes.
    EXPECT_EQ(QDir(root.filePath("cache")).entryList(QDir::Files).size(), 3);
    build(course, outputs);
    EXPECT_EQ(digests(root.filePath("server")), first);
}

} // namespace
