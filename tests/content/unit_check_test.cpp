/*
 * Serves zip packages from a local test server, downloads them with PackageDownload and passes it
 * CourseData::missing() or UnitReader::missing() as the check on the unpacked unit. A unit is kept
 * only when its map and the files the map leads to are present and well-formed. After a refusal
 * the target folder must look as it did before the download. The check returns an empty string for
 * a whole unit, and the last test calls for a refusal when names repeat too often.
 */
#include "content/textbook_reader.h"
#include "content/unit_reader.h"
#include "download/package.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "test_server.h"
#include "zip_maker.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

// One package to download: a label for failure messages, the files in the zip, and whether the
// unit must be kept.
struct Case {
    const char* what;
    std::vector<test::ZipEntry> entries;
    bool whole;
};

/// Downloads each case's package with the real package rule and the unit kind's own check: only a whole
/// unit is kept, an older whole copy stays when the new one is not, and the pupil may try again.
void downloadEach(UnitCheck check, const std::vector<Case>& cases) {
    test::TestServer server;
    // Keeps counting over all calls in the process, so each case gets an empty folder of its own.
    static int made = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const QDir folder(test::scratchDir().filePath(QString("case-%1").arg(++made)));
        // Stays empty until the package reports its end, which tells a download still running from
        // one that failed.
        std::optional<bool> unpacked;
        PackageDownload package([](int) {}, [&](bool ok) { unpacked = ok; }, check);
        server.serve("curriculum_1_book_2_unit_3.zip", test::makeZip(each.entries));
        package.start(server.url("curriculum_1_book_2_unit_3.zip"), folder);
        ASSERT_TRUE(test::waitUntil([&] { return unpacked.has_value(); }));
        EXPECT_EQ(*unpacked, each.whole);
        // Hidden entries are listed too, so temporary files left behind by a download would fail
        // the comparison.
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  each.whole ? QStringList{"curriculum_1_book_2_unit_3"} : QStringList{});
    }
}

TEST(UnitCheck, ATextbookUnitNeedsItsMapAndEveryLessonFile) {
    // In the whole unit the item with id 'x' has no file and does no harm, since that id is no
    // number. An empty map is accepted as well, but the map must lie at the top of the package.
    downloadEach(
        &CourseData::missing,
        {
            {"whole", {{"map.xml", "<unit><item id='31'/><item id='x'/></unit>"}, {"31.xml", "<l/>"}}, true},
            {"no lessons at all", {{"map.xml", "<unit/>"}}, true},
            {"no map", {{"31.xml", "<lesson/>"}, {"cover-unit.png", "png"}}, false},
            {"a map that is no XML", {{"map.xml", "<unit><item id='31'>"}, {"31.xml", "<l/>"}}, false},
            {"a map in a subfolder", {{"a/map.xml", "<unit/>"}}, false},
            {"a lesson without its file",
             {{"map.xml", "<unit><item id='31'/><item id='32'/></unit>"}, {"31.xml", "<l/>"}},
             false},
            {"a lesson file that is no XML",
             {{"map.xml", "<unit><item id='31'/></unit>"}, {"31.xml", "<"}},
             false},
        });
}

TEST(UnitCheck, AWorkbookUnitNeedsItsMapAndEveryFileItNames) {
    // The names form a chain: the map names p1.xml, and that part names the question file e11. A
    // break at either step makes the unit incomplete.
    const QByteArray map = "<map><item id='1' url='p1.xml'/></map>";
    const QByteArray part = "<part><item id='11' url='e11' type='7'/></part>";
    downloadEach(
        &UnitReader::missing,
        {
            {"whole", {{"map.xml", map}, {"p1.xml", part}, {"e11", "<exercise/>"}}, true},
            {"a map without parts", {{"map.xml", "<map/>"}}, true},
            {"only the map", {{"map.xml", map}}, false},
            {"no map", {{"p1.xml", part}, {"e11", "<exercise/>"}}, false},
            {"a map that is no XML", {{"map.xml", "<map><item"}}, false},
            {"no question file", {{"map.xml", map}, {"p1.xml", part}}, false},
            {"a question file that is no XML", {{"map.xml", map}, {"p1.xml", part}, {"e11", "<e"}}, false},
            {"a part named outside the unit",
             {{"map.xml", "<map><item id='1' url='%2e%2e/p1.xml'/></map>"}, {"p1.xml", "<part/>"}},
             false},
        });
}

TEST(UnitCheck, AnOlderWholeCopyStaysWhenTheNewPackageLacksItsMap) {
    test::TestServer server;
    const QDir folder(test::scratchDir().filePath("again"));
    // The older copy is put straight into the place where the download will unpack, under the name
    // of the package without .zip.
    test::writeFile(folder.filePath("curriculum_1_book_2_unit_3/map.xml"), "<unit/>");
    std::optional<bool> unpacked;
    PackageDownload package([](int) {}, [&](bool ok) { unpacked = ok; }, &CourseData::missing);
    server.serve("curriculum_1_book_2_unit_3.zip", test::makeZip({{"31.xml", "<lesson/>"}}));
    package.start(server.url("curriculum_1_book_2_unit_3.zip"), folder);
    ASSERT_TRUE(test::waitUntil([&] { return unpacked.has_value(); }));
    EXPECT_FALSE(*unpacked);
    EXPECT_EQ(CourseData::missing(folder.filePath("curriculum_1_book_2_unit_3")), "");
    // The new lesson file must not turn up either: a refused package is not merged into the older
    // copy.
    EXPECT_FALSE(QFile::exists(folder.filePath("curriculum_1_book_2_unit_3/31.xml")));
}

/// Names that repeat multiply: a map naming one part file 200 times, whose part file names one question file
/// 200 times, is 40,000 exercises from three small files. Such a unit is refused, not read 40,000 times.
TEST(UnitCheck, AUnitWhoseFilesNameEachOtherOverAndOverIsRefused) {
    QByteArray map = "<map>", part = "<part>";
    for (int i = 0; i < 200; ++i) {
        map += QByteArray("<item id='1' url='p.xml'/>");
        part += QByteArray("<item id='11' url='e.xml' type='7'/>");
    }
    // All three files are present and well-formed, so the repetition alone is the reason for the
    // refusal.
    downloadEach(&UnitReader::missing,
                 {{"repeated names",
                   {{"map.xml", map + "</map>"}, {"p.xml", part + "</part>"}, {"e.xml", "<e/>"}},
                   false}});
    // Here one level is enough: 20,000 items point to the single file 31.xml, which is present and
    // well-formed.
    QByteArray lessons = "<unit>";
    for (int i = 0; i < 20'000; ++i)
        lessons += QByteArray("<item id='31'/>");
    downloadEach(
        &CourseData::missing,
        {{"one lesson 20,000 times", {{"map.xml", lessons + "</unit>"}, {"31.xml", "<l/>"}}, false}});
}

} // namespace
} // namespace oralnest
