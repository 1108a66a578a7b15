/*
 * Tests the way of a unit package from a web address to its folder: transfer into a zip file,
 * checks, unpacking into a hidden folder, and replacement of the unit folder only by a complete
 * new one. Most tests start a `PackageDownload` against the local server and wait for its single
 * report; others call the unpacking or the clean-up directly on files they wrote. They then
 * compare the complete content of the folder, so leftovers show as well as missing files. The
 * figure for free space can be replaced through a static query, which the fixture resets after
 * each test.
 */
#include "base/background.h"
#include "download/package.h"
#include "download/package_unpack.h"
#include "platform/system/storage_space.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "test_server.h"
#include "zip_maker.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using test::contentOf;

/// What the callers' checks have in common: a unit needs its "map.xml". The callers' own checks are tested
/// with the readers, through a real download too.
QString needsMap(const QString& folder) {
    // An empty text accepts the unit; otherwise the text is the reason for refusing it.
    return QFileInfo(folder + "/map.xml").isFile() ? QString() : "no map.xml";
}

// Runs one download and records what it reports: `unpacked` stays empty until the result comes,
// and `reports` reveals a second one. `package` comes last because its callbacks write to the
// members above, which are thus built before it and destroyed after it. The callbacks hold `this`,
// so the object must not move.
struct Download {
    std::optional<bool> unpacked;
    int reports = 0;
    std::vector<int> percents;
    PackageDownload package{[this](int percent) { percents.push_back(percent); },
                            [this](bool ok) {
                                unpacked = ok;
                                ++reports;
                            },
                            &needsMap};
};

/// A unit of `count` files, each holding `mark`.
QByteArray unitOf(int count, const QByteArray& mark) {
    // `map.xml` is included because `needsMap` would refuse the unit without it. The numbers are
    // padded to four digits, as in `files/0007.txt`.
    std::vector<test::ZipEntry> entries{{"map.xml", "<map/>"}};
    for (int i = 0; i < count; ++i)
        entries.push_back({QString("files/%1.txt").arg(i, 4, 10, QChar('0')), mark});
    return test::makeZip(entries);
}

/// Whether the unit folder holds exactly the unit of `count` files marked `mark`.
bool isWholeUnit(const QDir& unit, int count, const QByteArray& mark) {
    const QStringList files = QDir(unit.filePath("files")).entryList(QDir::Files);
    if (files.size() != count || !QFileInfo(unit.filePath("map.xml")).isFile())
        return false;
    // Compares the content of each file, so a folder mixed from two unpackings fails even when the
    // number of files is right.
    return std::ranges::all_of(files, [&](const QString& name) {
        QFile file(unit.filePath("files/" + name));
        return file.open(QIODevice::ReadOnly) && file.readAll() == mark;
    });
}

/// The hidden folders where packages are being unpacked.
QStringList unpackingsIn(const QDir& folder) {
    // The names begin with a dot, so `QDir::Hidden` is needed for them to be listed.
    return folder.entryList({".*.unpacking"}, QDir::Dirs | QDir::Hidden);
}

class PackageTest : public testing::Test {
protected:
    // The counter gives each call a folder of its own. `resource` is the only entry of its parent,
    // so a test can look one level up for files that landed outside.
    QDir freshFolder() {
        static int made = 0;
        QDir folder(test::scratchDir().filePath(QString("case-%1/resource").arg(++made)));
        folder.mkpath(".");
        return folder;
    }
    // The query is static; without the reset, the free space invented by one test would apply to
    // the next.
    ~PackageTest() override { StorageSpace::setQuery({}); }

    test::TestServer server;
};

TEST_F(PackageTest, UnpacksAGoodPackageIntoExactlyItsUnitFolder) {
    const QByteArray zip = test::makeZip({{"map.xml", "<map/>"},
                                          {"12.xml", "<lesson/>"},
                                          {"pics/", ""},
                                          {"audio/1.mp3", QByteArray(100'000, 'a')}});
    server.serve("curriculum_2_book_6_unit_580.zip", zip);
    const QDir folder = freshFolder();
    // An old file under the package's own name must neither stop the download nor survive it.
    test::writeFile(folder.filePath("curriculum_2_book_6_unit_580.zip"), "left from before");
    Download download;
    // The query part of the address must not get into the name of the unit folder.
    download.package.start(server.url("curriculum_2_book_6_unit_580.zip") + "?v=3", folder);
    ASSERT_TRUE(test::waitUntil([&] { return download.unpacked.has_value(); }));
    EXPECT_TRUE(*download.unpacked);
    // The listing is complete: the zip and the hidden folder are gone, and the entry `pics/` has
    // become an empty folder.
    EXPECT_THAT(contentOf(folder),
                ElementsAre("curriculum_2_book_6_unit_580", "curriculum_2_book_6_unit_580/12.xml",
                            "curriculum_2_book_6_unit_580/audio", "curriculum_2_book_6_unit_580/audio/1.mp3",
                            "curriculum_2_book_6_unit_580/map.xml", "curriculum_2_book_6_unit_580/pics"));
    QFile map(folder.filePath("curriculum_2_book_6_unit_580/map.xml"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    EXPECT_EQ(map.readAll(), "<map/>");
    ASSERT_FALSE(download.percents.empty());
    EXPECT_EQ(download.percents.back(), 100);
}

TEST_F(PackageTest, NamesThePackageAfterTheLastSegmentCutAfterZip) {
    EXPECT_EQ(PackageDownload::packageName("http://h/p/curriculum_2_book_6_exercise_unit_17.zip?v=2"),
              "curriculum_2_book_6_exercise_unit_17.zip");
    // The name ends after the first ".zip", so a second one is dropped.
    EXPECT_EQ(PackageDownload::packageName("http://h/a.zip.zip"), "a.zip");
    // Only the last segment counts: here it is "b", and a ".zip" in an earlier one does not help.
    EXPECT_EQ(PackageDownload::packageName("http://h/a.zip/b"), std::nullopt);
    EXPECT_EQ(PackageDownload::unitFolderOf("/s/resource/u_1.zip"), "/s/resource/u_1");
}

TEST_F(PackageTest, FetchesOnlyFromAWebAddress) {
    // The address comes in a server's reply; a local file named there is not the app's to read.
    const QDir elsewhere = freshFolder();
    const QString local = elsewhere.filePath("u.zip");
    test::writeFile(local, test::makeZip({{"map.xml", "<map/>"}}));
    for (const QString& address :
         {QUrl::fromLocalFile(local).toString(), QString("qrc:/u.zip"), QString("data:,u.zip")}) {
        SCOPED_TRACE(address.toStdString());
        const QDir folder = freshFolder();
        Download download;
        download.package.start(address, folder);
        ASSERT_TRUE(test::waitUntil([&] { return download.unpacked.has_value(); }));
        EXPECT_FALSE(*download.unpacked);
        // The refusal comes before anything is written: the folder holds neither a zip nor a unit.
        EXPECT_THAT(contentOf(folder), ElementsAre());
    }
}

TEST_F(PackageTest, AcceptsPartialContent) {
    // Status 206 counts as success, just as 200 does.
    server.serve("u.zip", test::makeZip({{"map.xml", "<map/>"}}), 206);
    // This folder does not exist yet, so the download has to create it.
    const QDir folder = freshFolder().filePath("not_made_yet");
    Download download;
    download.package.start(server.url("u.zip"), folder);
    ASSERT_TRUE(test::waitUntil([&] { return download.unpacked.has_value(); }));
    EXPECT_TRUE(*download.unpacked);
    EXPECT_THAT(contentOf(folder), ElementsAre("u", "u/map.xml"));
    EXPECT_EQ(download.percents.back(), 100);
}

TEST_F(PackageTest, FailsHostilePackagesLeavingNothingBehind) {
    QByteArray badCrc = test::makeZip({{"map.xml", "<map>hello</map>"}}, false);
    // Changes one letter of the content after the checksum was computed, so "jello" no longer
    // matches it. The text must lie uncompressed in the archive for `indexOf` to find it, hence
    // the `false` above.
    badCrc[badCrc.indexOf("hello")] = 'j';
    struct Case {
        const char* what;
        QString name;
        QByteArray zip;
        int status = 200;
        // 1 GiB unless a case says otherwise, so that lack of space does not decide the other
        // cases.
        qint64 freeBytes = 1 << 30;
    };
    const QByteArray fine = test::makeZip({{"map.xml", "<map/>"}});
    // Taking ".zip" from ".zip" leaves an empty folder name, and from "..zip" a single dot;
    // neither may become a unit folder. The case about free space unpacks to 10,000 bytes with
    // 5,000 available.
    const std::vector<Case> cases{
        {"absolute name", "unit.zip", test::makeZip({{"map.xml", "<map/>"}, {"/tmp/escaped.txt", "x"}})},
        {"dot dot", "unit.zip", test::makeZip({{"map.xml", "<map/>"}, {"../escaped.txt", "x"}})},
        {"backslash", "unit.zip", test::makeZip({{"a\\..\\..\\escaped.txt", "x"}})},
        {"link", "unit.zip", test::makeZip({{"map.xml", "<map/>"}, {"up", "../..", true}})},
        {"bad crc", "unit.zip", badCrc},
        {"not a zip", "unit.zip", "these are not the bytes of a zip"},
        {"no zip in the address", "unit", fine},
        {"empty name", ".zip", fine},
        {"dots for a name", "..zip", fine},
        {"larger than the free space", "unit.zip", test::makeZip({{"big.bin", QByteArray(10'000, 'b')}}), 200,
         5'000},
        {"refused", "unit.zip", fine, 404},
        {"no map", "unit.zip", test::makeZip({{"12.xml", "<lesson/>"}})},
        {"too many entries", "unit.zip",
         [] {
             std::vector<test::ZipEntry> entries{{"map.xml", "<map/>"}};
             // Together with `map.xml` this makes `MAX_ENTRIES` + 1, the smallest number over the
             // bound.
             for (int i = 0; i < UnpackBounds::MAX_ENTRIES; ++i)
                 entries.push_back({QString("e%1").arg(i), ""});
             return test::makeZip(entries);
         }()},
        {"a bomb", "unit.zip",
         [] {
             // 520 MiB of zeros in half a megabyte, on a disk with room for it.
             const QByteArray zeros(4 << 20, '\0');
             std::vector<test::ZipEntry> entries{{"map.xml", "<map/>"}};
             // 130 entries of 4 MiB add up to the 520 MiB. The free space given is 1 TiB, so the
             // refusal cannot come from the check for room.
             for (int i = 0; i < 130; ++i)
                 entries.push_back({QString("z%1").arg(i), zeros});
             return test::makeZip(entries);
         }(),
         200, qint64(1) << 40},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // The lambda refers to `each`, and the next round replaces it with its own.
        StorageSpace::setQuery([&](const QString&) { return each.freeBytes; });
        const QDir folder = freshFolder();
        server.serve(each.name, each.zip, each.status);
        Download download;
        download.package.start(server.url(each.name), folder);
        ASSERT_TRUE(test::waitUntil([&] { return download.unpacked.has_value(); }));
        EXPECT_FALSE(*download.unpacked);
        // Looks at the parent, so it would show both a leftover inside `resource` and a file
        // written beside it.
        EXPECT_THAT(contentOf(folder.filePath("..")), ElementsAre("resource"));
        EXPECT_FALSE(QFile::exists("/tmp/escaped.txt"));
    }
}

// A second download of a unit while the first is still unpacking, from the same object (the textbook road)
// or from another (the workbook road): the unit ends whole, as the second package has it, and only the
// second reports.
TEST_F(PackageTest, ASecondDownloadOfAUnitSupersedesTheUnpackingOfTheFirst) {
    // So many files keep the first unpacking busy long enough for the second download to overtake
    // it.
    constexpr int FILES = 3000;
    const QByteArray first = unitOf(FILES, "first"), second = unitOf(FILES, "second");
    for (const bool sameObject : {true, false}) {
        SCOPED_TRACE(sameObject ? "the same download" : "another download");
        const QDir folder = freshFolder();
        Download earlier, later;
        Download& again = sameObject ? earlier : later;
        server.serve("u.zip", first);
        earlier.package.start(server.url("u.zip"), folder);
        // The hidden folder appears when unpacking begins, so the first download is past its
        // transfer here.
        ASSERT_TRUE(test::spinUntil([&] { return !unpackingsIn(folder).isEmpty(); }));
        server.serve("u.zip", second);
        again.package.start(server.url("u.zip"), folder);
        ASSERT_TRUE(test::waitUntil([&] { return again.reports > 0; }));
        // Gives a late report of the first unpacking the chance to arrive before the reports are
        // counted.
        test::settle();
        // With the same object, a report from the superseded unpacking would make this 2.
        EXPECT_EQ(again.reports, 1);
        EXPECT_EQ(again.unpacked, true);
        if (!sameObject) {
            EXPECT_EQ(earlier.reports, 0) << "the superseded unpacking reports nothing";
        }
        EXPECT_TRUE(isWholeUnit(folder.filePath("u"), FILES, "second"));
        // Keeps only names without a slash, the top level: no zip and no hidden folder may be left
        // beside the unit.
        EXPECT_THAT(contentOf(folder).filter(QRegularExpression("^[^/]*$")), ElementsAre("u"));
    }
}

TEST_F(PackageTest, AnUnpackingStartedWhileAnotherRunsTakesTheUnitOver) {
    constexpr int FILES = 3000;
    const QDir folder = freshFolder();
    const QString firstZip = test::writeFile(folder.filePath("first.zip"), unitOf(FILES, "first"));
    const QString secondZip = test::writeFile(folder.filePath("second.zip"), unitOf(FILES, "second"));
    const QString unit = folder.filePath("u");
    std::optional<QString> firstResult, secondResult;
    const Owner owner;
    // Calls the unpacking directly, without a transfer; the large last argument keeps free space
    // out of the matter.
    runInBackground(
        owner, [=] { return unpackPackage(firstZip, unit, qint64(1) << 40); },
        [&](const QString& result) { firstResult = result; });
    ASSERT_TRUE(test::spinUntil([&] { return !unpackingsIn(folder).isEmpty(); }));
    runInBackground(
        owner, [=] { return unpackPackage(secondZip, unit, qint64(1) << 40); },
        [&](const QString& result) { secondResult = result; });
    ASSERT_TRUE(test::spinUntil([&] { return firstResult && secondResult; }));
    // At this level the overtaken unpacking does return a result of its own, and an empty text
    // means success.
    EXPECT_EQ(*firstResult, UNPACK_SUPERSEDED);
    EXPECT_EQ(*secondResult, "");
    EXPECT_TRUE(isWholeUnit(unit, FILES, "second"));
    EXPECT_TRUE(unpackingsIn(folder).isEmpty());
}

TEST_F(PackageTest, StoppingATransferEndsItSilently) {
    server.hold("u.zip");
    const QDir folder = freshFolder();
    Download download;
    {
        const test::ExpectedStall stall;
        download.package.start(server.url("u.zip"), folder);
        ASSERT_TRUE(test::spinUntil([&] { return server.held("u.zip") == 1; }));
        download.package.stop();
        // Sends a good package after the stop: if the transfer were still alive, it would be
        // unpacked.
        server.release("u.zip", test::makeZip({{"map.xml", "<map/>"}}));
    }
    test::wait(1min);
    // Stopping is no failure: the callback is not called at all, not even with `false`.
    EXPECT_FALSE(download.unpacked.has_value());
    EXPECT_TRUE(contentOf(folder).isEmpty());
}

TEST_F(PackageTest, TellsWhetherTheStorageHasRoomForADownload) {
    // Also in a chroot, whose root the mount table does not name, and for a folder not made yet.
    EXPECT_GT(StorageSpace::freeBytes(test::scratchDir().path()), 0);
    EXPECT_GT(StorageSpace::freeBytes(test::scratchDir().filePath("not/made/yet")), 0);
    // One byte below the minimum is too little, and exactly the minimum, below, is enough.
    StorageSpace::setQuery([](const QString&) { return StorageSpace::MIN_FREE_FOR_DOWNLOAD - 1; });
    EXPECT_FALSE(StorageSpace::enoughForDownload());
    StorageSpace::setQuery([](const QString&) { return StorageSpace::MIN_FREE_FOR_DOWNLOAD; });
    EXPECT_TRUE(StorageSpace::enoughForDownload());
}

TEST_F(PackageTest, CleansUpWhatAnInterruptedRunLeft) {
    const QDir folder = freshFolder();
    // Three sorts of leftovers follow: a hidden folder half unpacked, a package file and an
    // unfinished transfer. The transfer file's name is derived from the package and a claim on its
    // unit folder, so it is asked for here instead of spelled out.
    test::writeFile(folder.filePath(".curriculum_1_book_2_unit_3.unpacking/map.xml"), "<map/>");
    test::writeFile(folder.filePath("curriculum_1_book_2_unit_3.zip"), "half");
    test::writeFile(
        PackageDownload::transferFileOf(folder.filePath("curriculum_1_book_2_unit_3.zip"),
                                        UnitFolderClaim(folder.filePath("curriculum_1_book_2_unit_3"))),
        "half of a transfer");
    // A finished unit has to survive the clean-up.
    test::writeFile(folder.filePath("curriculum_1_book_2_unit_4/map.xml"), "<map/>");
    cleanUpPackageFolder(folder);
    EXPECT_THAT(contentOf(folder),
                ElementsAre("curriculum_1_book_2_unit_4", "curriculum_1_book_2_unit_4/map.xml"));
}

TEST_F(PackageTest, ReplacesAnOlderCopyOnlyWhenTheNewOneIsComplete) {
    const QDir folder = freshFolder();
    test::writeFile(folder.filePath("u/old.xml"), "old");
    // The entry points outside the unit folder, so this package is refused while an older copy is
    // in place.
    const QString zip = test::writeFile(folder.filePath("u.zip"), test::makeZip({{"../x", "x"}}));
    EXPECT_FALSE(unpackPackage(zip, folder.filePath("u"), 1 << 30).isEmpty());
    // The old copy is untouched, and the zip is still there: `unpackPackage` leaves its removal to
    // the caller.
    EXPECT_THAT(contentOf(folder), UnorderedElementsAre("u", "u/old.xml", "u.zip"));
    test::writeFile(folder.filePath("u.zip"), test::makeZip({{"new.xml", "new"}}));
    EXPECT_EQ(unpackPackage(zip, folder.filePath("u"), 1 << 30), "");
    // `old.xml` is gone: the new folder takes the place of the old one instead of being merged
    // into it.
    EXPECT_THAT(contentOf(folder), UnorderedElementsAre("u", "u/new.xml", "u.zip"));
}

} // namespace
} // namespace oralnest
