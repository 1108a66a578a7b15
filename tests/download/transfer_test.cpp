/*
 * Runs real downloads against a raw peer whose replies are cut short, held halfway or never end,
 * and checks what is reported and what stays on disk. Packages go through a small recorder that
 * keeps the reported outcome, while the last test goes through the download manager and its
 * events. Tests with a held reply first wait until bytes show up in the package file, then let the
 * peer finish, and only then wait for the unpacking.
 */
#include "download/download_manager.h"
#include "download/package.h"
#include "download/res_loader.h"
#include "platform/system/storage_space.h"
#include "support/environment.h"
#include "support/net/raw_peer.h"
#include "support/waiting.h"
#include "zip_maker.h"

#include <QDirIterator>

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using test::RawPeer;
using testing::ElementsAre;

// 1 << 20 is 1,048,576 bytes.
constexpr qint64 MEGABYTE = 1 << 20;

using test::contentOf;

/// The size of each package file in a folder, hidden ones included: where a transfer writes what it got.
std::vector<qint64> packageFileSizesIn(const QDir& folder) {
    std::vector<qint64> sizes;
    for (const QFileInfo& file : folder.entryInfoList({"*.zip"}, QDir::Files | QDir::Hidden))
        sizes.push_back(file.size());
    return sizes;
}

// Each call gives a new folder with a parent of its own, so a test can also list the parent and
// see what was left beside the folder.
QDir freshFolder() {
    static int made = 0;
    QDir folder(test::scratchDir().filePath(QString("transfer-%1/resource").arg(++made)));
    folder.mkpath(".");
    return folder;
}

// Records how a package download ended: empty means nothing reported yet, false a failure, true an
// unpacked unit. The callback holds this object's address, so the object must not be moved or
// copied while in use. The result is declared before the package and so outlives it during
// destruction.
struct Download {
    std::optional<bool> unpacked;
    // What a unit needs inside is the readers' concern, tested with them; here any package will do.
    PackageDownload package{[](int) {}, [this](bool ok) { unpacked = ok; },
                            [](const QString&) { return QString(); }};
    bool ended() const { return unpacked.has_value(); }
};

class TransferTest : public testing::Test {
protected:
    // The storage query is set for the whole process, so it is reset here, also after a failed
    // assertion, before another test runs.
    ~TransferTest() override { StorageSpace::setQuery({}); }
    RawPeer peer;
};

// One way for a package transfer to fail. The default room of 1 << 40 bytes, one tebibyte, keeps
// free space out of play unless a case sets its own.
struct Broken {
    const char* name;
    /// What the peer answers with, given a whole package.
    std::function<RawPeer::Answer(const QByteArray& zip)> answer;
    /// The room that the storage reports.
    qint64 freeBytes = qint64(1) << 40;

    friend void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.name; }
};

class PackageTransferFailureTest : public TransferTest, public testing::WithParamInterface<Broken> {};

TEST_P(PackageTransferFailureTest, FailsAndLeavesNothingBehind) {
    const Broken& broken = GetParam();
    StorageSpace::setQuery([&](const QString&) { return broken.freeBytes; });
    // Stored rather than deflated, so the 50,000 sound bytes make up nearly the whole package, and
    // a cut at half its size falls inside the sound.
    const QByteArray zip =
        test::makeZip({{"map.xml", "<map/>"}, {"audio/1.mp3", QByteArray(50'000, 'a')}}, false);
    peer.answer("unit.zip", broken.answer(zip));
    const QDir folder = freshFolder();
    Download download;
    download.package.start(peer.url("unit.zip"), folder);
    // The result may only be dereferenced once it is set, hence an assertion that ends the test.
    ASSERT_TRUE(test::waitUntil([&] { return download.ended(); }));
    EXPECT_FALSE(*download.unpacked);
    // Listed from the parent: neither a package file nor a partly unpacked unit may remain, in the
    // folder or beside it.
    EXPECT_THAT(contentOf(folder.filePath("..")), ElementsAre("resource"));
    // The transfer ended at its bound, and the peer stopped sending soon after.
    ASSERT_TRUE(test::spinUntil([&] { return peer.open() == 0; }));
    // The peer may have written bytes that the client never took, so 32 megabytes of slack are
    // allowed. With 10 megabytes free, it must have written less than 42.
    EXPECT_LT(peer.written(), std::min(broken.freeBytes, PackageDownload::MAX_PACKAGE_BYTES) + 32 * MEGABYTE);
}

// The last argument turns each case's name into part of the test's name, so names keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageTransferFailureTest,
    testing::Values(
        Broken{"cut_after_the_status_line",
               [](const QByteArray&) { return RawPeer::Answer{"HTTP/1.1 200 OK\r\n"}; }},
        Broken{"cut_after_the_headers",
               [](const QByteArray& zip) { return RawPeer::Answer{RawPeer::head(200, zip.size())}; }},
        Broken{"cut_in_the_body",
               [](const QByteArray& zip) {
                   return RawPeer::Answer{RawPeer::head(200, zip.size()) + zip.left(zip.size() / 2)};
               }},
        // What came unpacks, but is not what the server said it would send.
        Broken{"cut_after_a_whole_zip_short_of_its_length",
               [](const QByteArray& zip) {
                   // The announced length is 1000 bytes more than what is sent, so only comparing
                   // the two shows that something is missing.
                   return RawPeer::Answer{RawPeer::head(200, zip.size() + 1000) + zip};
               }},
        Broken{"larger_than_the_free_space",
               [](const QByteArray&) {
                   // No length is announced, so the excess can only be noticed while the bytes
                   // arrive.
                   return RawPeer::Answer{.bytes = RawPeer::head(200, std::nullopt), .endless = true};
               },
               10 * MEGABYTE},
        Broken{"announced_larger_than_the_free_space",
               [](const QByteArray&) {
                   // One byte more than the room, the smallest announced size that cannot fit.
                   return RawPeer::Answer{.bytes = RawPeer::head(200, 10 * MEGABYTE + 1), .endless = true};
               },
               10 * MEGABYTE},
        Broken{"announced_larger_than_the_ceiling",
               [](const QByteArray&) {
                   return RawPeer::Answer{.bytes = RawPeer::head(200, PackageDownload::MAX_PACKAGE_BYTES + 1),
                                          .endless = true};
               }},
        Broken{"endless_past_the_ceiling",
               [](const QByteArray&) {
                   return RawPeer::Answer{.bytes = RawPeer::head(200, std::nullopt), .endless = true};
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, DownloadsALargePackageWholeIntoItsFileAsItArrives) {
    // Larger than any other reply may be, and stored, so that the package is as large as its content.
    QByteArray sound(40 * MEGABYTE, Qt::Uninitialized);
    // The pattern repeats every 251 bytes, which does not divide usual block sizes. A block of
    // 4096 written at the wrong place would be off by 80 within the pattern and so differ.
    for (qsizetype i = 0; i < sound.size(); ++i)
        sound[i] = char(i * 7 % 251);
    const QByteArray zip = test::makeZip({{"map.xml", "<map/>"}, {"audio/long.mp3", sound}}, false);
    // Guards the premise: a package within the limit for other replies would not show that
    // packages are exempt from it.
    ASSERT_GT(zip.size(), HttpRequest::MAX_REPLY_BYTES);
    const qsizetype half = zip.size() / 2;
    peer.answer("unit_1.zip", {.bytes = RawPeer::head(200, zip.size()) + zip.left(half), .hold = true});
    const QDir folder = freshFolder();
    Download download;
    {
        const test::ExpectedStall stall;
        download.package.start(peer.url("unit_1.zip"), folder);
        // Part of what came is in the package file already.
        ASSERT_TRUE(test::spinUntil([&] {
            // Half of the sent half is enough, about 10 of 20 megabytes, since the rest may still
            // be on its way to the file.
            return std::ranges::any_of(packageFileSizesIn(folder),
                                       [&](qint64 size) { return size >= half / 2; });
        }));
        // Starts at the very byte where the first part ended, so the two join without gap or
        // overlap.
        peer.finish(zip.mid(half));
        // The transfer ends before the unpacking does, so the outcome is awaited separately, after
        // the stall guard is gone.
        ASSERT_TRUE(test::spinUntil([&] { return !download.package.transferring(); }));
    }
    ASSERT_TRUE(test::waitUntil([&] { return download.ended(); }));
    EXPECT_TRUE(*download.unpacked);
    // The unit's folder takes the package's name without its suffix, and the package file itself
    // is gone.
    EXPECT_THAT(contentOf(folder),
                ElementsAre("unit_1", "unit_1/audio", "unit_1/audio/long.mp3", "unit_1/map.xml"));
    QFile unpacked(folder.filePath("unit_1/audio/long.mp3"));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so that a mismatch does not print 40 megabytes.
    EXPECT_TRUE(unpacked.readAll() == sound);
}

// Two transfers of one unit from two addresses with the same last segment, both halfway through their
// bodies: the older one then ends first, its unpacking superseded, or is stopped. Either way the newer one
// completes the unit as its package has it, and nothing of the older is left.
TEST_F(TransferTest, AnOlderTransferOfAUnitLeavesTheNewerOnesFileAlone) {
    // Both packages have the same entries and sizes and differ only in the sound's byte, so the
    // bytes on disk tell whose they are.
    const auto unitMarked = [](char mark) {
        return test::makeZip({{"map.xml", "<map/>"}, {"audio/1.mp3", QByteArray(2 * MEGABYTE, mark)}}, false);
    };
    const QByteArray olderZip = unitMarked('o'), newerZip = unitMarked('n');
    // Whether a package file in the folder has a good part of the unit marked `mark` in it already.
    const auto writesPackageOf = [](const QDir& folder, char mark) {
        // Half of a package carries about one megabyte of marked sound, so a run of half a
        // megabyte can be found while the peer still holds the rest.
        return std::ranges::any_of(folder.entryList({"*.zip"}, QDir::Files | QDir::Hidden),
                                   [&](const QString& name) {
                                       QFile file(folder.filePath(name));
                                       return file.open(QIODevice::ReadOnly) &&
                                              file.readAll().contains(QByteArray(MEGABYTE / 2, mark));
                                   });
    };
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "the older stopped" : "the older ending first");
        RawPeer olderPeer, newerPeer;
        const auto halfway = [](RawPeer& peer, const QByteArray& zip) {
            peer.answer("u.zip",
                        {.bytes = RawPeer::head(200, zip.size()) + zip.left(zip.size() / 2), .hold = true});
        };
        halfway(olderPeer, olderZip);
        halfway(newerPeer, newerZip);
        const QDir folder = freshFolder();
        Download older, newer;
        {
            const test::ExpectedStall stall;
            older.package.start(olderPeer.url("u.zip"), folder);
            // The older one must have bytes on disk before the newer starts, or the two would not
            // overlap in the folder.
            ASSERT_TRUE(test::spinUntil([&] { return writesPackageOf(folder, 'o'); }));
            newer.package.start(newerPeer.url("u.zip"), folder);
            ASSERT_TRUE(test::spinUntil([&] { return writesPackageOf(folder, 'n'); }));
            if (stopped) {
                older.package.stop();
            } else {
                olderPeer.finish(olderZip.mid(olderZip.size() / 2));
                // Waits for busy to clear and not for an outcome, because a superseded download
                // never reports one.
                ASSERT_TRUE(test::spinUntil([&] { return !older.package.busy(); }));
            }
            newerPeer.finish(newerZip.mid(newerZip.size() / 2));
            ASSERT_TRUE(test::spinUntil([&] { return !newer.package.transferring(); }));
        }
        ASSERT_TRUE(test::waitUntil([&] { return newer.ended(); }));
        // Gives a late report or late file work of the older download time to show before the
        // checks below.
        test::settle();
        EXPECT_TRUE(*newer.unpacked);
        EXPECT_FALSE(older.ended()) << "a superseded or stopped download reports nothing";
        EXPECT_THAT(contentOf(folder), ElementsAre("u", "u/audio", "u/audio/1.mp3", "u/map.xml"));
        QFile sound(folder.filePath("u/audio/1.mp3"));
        EXPECT_TRUE(sound.open(QIODevice::ReadOnly) && sound.readAll() == QByteArray(2 * MEGABYTE, 'n'));
    }
}

TEST_F(TransferTest, AResourceWhoseReplyNeverEndsFailsAfterItsRetry) {
    // The reply has neither a length nor an end, so it takes a limit on the client's side to stop
    // it.
    peer.answer("table.xml",
                {.bytes = RawPeer::head(200, std::nullopt, "text/xml") + "<table>", .endless = true});
    const Owner listener;
    std::optional<DownloadEvent> failed;
    DownloadManager::addEventListener(DownloadEvent::LOAD_FAIL, listener,
                                      [&](const DownloadEvent& event) { failed = event; });
    DownloadManager::load(peer.url("table.xml"));
    ASSERT_TRUE(test::waitUntil([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->stateInfo->sta, ResStateInfo::STA_LOAD_IOERROR);
    EXPECT_FALSE(failed->bytes.has_value());
    // The first try plus the retries, each being a request of its own.
    EXPECT_EQ(peer.requests(), 1 + DownloadManager::RETRY_TIMES_FAIL);
    ASSERT_TRUE(test::spinUntil([&] { return peer.open() == 0; }));
    // Two tries, each allowed the reply limit plus 32 megabytes that the peer may have written
    // without the client taking them.
    EXPECT_LT(peer.written(), 2 * (HttpRequest::MAX_REPLY_BYTES + 32 * MEGABYTE));
}

} // namespace
} // namespace oralnest
