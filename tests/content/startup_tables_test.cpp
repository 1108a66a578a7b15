/*
 * Loads the start-up batch through MainUI and, once it reports ready, fills LibraryData and
 * ImgData from it; ImgUI then loads the covers that the ImgData table names. The tests check the
 * state before loading, the tables and pictures after it, and a start with files missing. MainUI,
 * ImgUI and both tables are shared by the whole process, so what one test loads is not local to
 * it.
 */
#include "content/cover_table.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "platform/system/folders.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

/// Loads the start-up batch from the application folder that the build made, and reads the tables on ready.
bool startUp() {
    bool ready = false;
    const Owner listener;
    // The listener is added before loadFile() so that the ready event cannot be missed, and its
    // Owner lives until the wait is over.
    MainUI::instance().addEventListener(MainUI::EVENT_READY, listener, [&] {
        LibraryData::init();
        ImgData::init();
        ready = true;
    });
    MainUI::instance().loadFile();
    return test::waitUntil([&] { return ready; }, 10s);
}

// Expects a process in which nothing has loaded the batch yet.
TEST(StartupAssets, GiveNothingBeforeTheyAreLoaded) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MainUI::instance().getRes(AssetsLib::ZI_MU)));
    EXPECT_TRUE(MainUI::instance().getImageRes(AssetsLib::ZI_MU).isNull());
    EXPECT_EQ(LibraryData::getVO("1"), std::nullopt);
    EXPECT_EQ(ImgData::getVO(33, 0, 1), std::nullopt);
}

TEST(StartupAssets, LoadThePicturesAndReadBothTables) {
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MainUI::instance().getRes("")));
    const QImage first = MainUI::instance().getImageRes(AssetsLib::SET_ICON);
    const QImage second = MainUI::instance().getImageRes(AssetsLib::SET_ICON);
    ASSERT_FALSE(first.isNull());
    // Copies of one QImage share a cache key, so different keys show that each call hands out an
    // image of its own.
    EXPECT_NE(first.cacheKey(), second.cacheKey());
    EXPECT_FALSE(MainUI::instance().getImageRes(AssetsLib::UNIT).isNull());

    ASSERT_EQ(LibraryData::vos().size(), 15u);
    // Types are matched as text, not as numbers: "1" gives UnitPaty3Screen while "01" gives
    // UnitPaty17Screen.
    const std::vector<std::pair<QString, QString>> types{
        {"1", "UnitPaty3Screen"},   {"4", "UnitPaty3Screen"},  {"14", "UnitPaty6Screen"},
        {"19", "UnitPaty17Screen"}, {"8", "UnitPaty17Screen"}, {"", "UnitPaty17Screen"},
        {"01", "UnitPaty17Screen"}, {"10", "UnitPaty15Screen"}};
    for (const auto& [type, screen] : types)
        EXPECT_EQ(LibraryData::getVO(type)->name, screen) << type.toStdString();

    ASSERT_EQ(ImgData::vos().size(), 14u);
    EXPECT_EQ(ImgData::getVO(33, 0, 1)->name, "cover_text_1b.png");
    EXPECT_EQ(ImgData::getVO(76, 1, 1)->name, "cover_practice_3a.png");
    EXPECT_EQ(ImgData::getVO(80, 0, 1)->name, "cover_practice_6a.png");
}

TEST(StartupAssets, LoadEveryCoverOfTheTable) {
    // The loop below runs over the table that startUp() fills; with an empty table it would check
    // nothing.
    ASSERT_TRUE(startUp());
    bool ready = false;
    const Owner listener;
    ImgUI::instance().addEventListener(ImgUI::EVENT_READY, listener, [&] { ready = true; });
    ImgUI::instance().loadFile();
    ASSERT_TRUE(test::waitUntil([&] { return ready; }, 10s));
    for (const ImgVO& row : ImgData::vos())
        EXPECT_FALSE(ImgUI::instance().getImageRes(AssetsLib::pubCoverUrl + row.name).isNull());
}

TEST(StartupAssets, AMissingFileStopsTheStart) {
    const QDir shipped = Folders::application();
    const QString copy = test::scratchDir().filePath("app");
    // Only these four files are copied, so the batch lacks others it needs, such as
    // AssetsLib::UNIT.
    for (const QString& path :
         {AssetsLib::ZI_MU, AssetsLib::SET_ICON, AssetsLib::library, AssetsLib::IMG_XML}) {
        // The asset paths start with a slash. It is cut off here because QDir::filePath() returns
        // an absolute path unchanged, and kept below where it joins the path to the copy.
        QFile file(shipped.filePath(path.mid(1)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        test::writeFile(copy + path, file.readAll());
    }
    // The folder must be switched before loadFile(), or the complete shipped files would be
    // loaded.
    Folders::setApplicationDir(copy);
    bool ready = false;
    const Owner listener;
    MainUI::instance().addEventListener(MainUI::EVENT_READY, listener, [&] { ready = true; });
    MainUI::instance().loadFile();
    // Two minutes is far beyond the 10 seconds that startUp() allows, so a late ready event would
    // be noticed.
    test::wait(2min);
    EXPECT_FALSE(ready);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MainUI::instance().getRes(AssetsLib::UNIT)));
}

} // namespace
} // namespace oralnest
