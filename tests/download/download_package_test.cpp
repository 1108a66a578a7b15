/*
 * Checks batches of downloads that report as one: files are added, `startLoad` hands them to the
 * shared download manager, and the batch announces progress and then a single end. A recorder
 * subscribed before `startLoad` keeps these announcements in order, since some of them come within
 * that call. The tests cover an empty batch, several rounds on one batch, failures with and
 * without permission to skip, two batches side by side, and the listeners a batch leaves on the
 * manager.
 */
#include "download/download_manager.h"
#include "download/download_package.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "test_server.h"

#include <QElapsedTimer>

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

/// Writes down the batch's announcements as "complete", "fail" and "progress N".
struct Heard : Owner {
    // Has to be made before `startLoad`, which can announce the first progress, or even the end,
    // before it returns.
    explicit Heard(DownLoadPackage& batch) {
        batch.addEventListener(PackageDownLoadEvent::LOAD_COMPLETE, *this,
                               [this] { heard.push_back("complete"); });
        batch.addEventListener(PackageDownLoadEvent::LOAD_FAIL, *this, [this] { heard.push_back("fail"); });
        batch.addEventListener(PackageDownLoadEvent::LOAD_PROGRESS, *this,
                               [this](const PackageDownLoadEvent& event) {
                                   heard.push_back("progress " + QString::number(event.percent));
                               });
    }
    // True once the latest announcement is no progress report. A reused batch needs `heard`
    // cleared before its next round, or the old end would count at once.
    bool ended() const { return !heard.empty() && !heard.back().startsWith("progress"); }
    std::vector<QString> heard;
};

QString fileUrl(const QString& name, const QByteArray& content) {
    return QUrl::fromLocalFile(test::writeFile(test::scratchDir().filePath("batch/" + name), content))
        .toString();
}

TEST(DownLoadPackage, CompletesAtOnceWhenNothingWaits) {
    DownLoadPackage batch;
    Heard owner(batch);
    batch.startLoad();
    // Checked without any wait: an empty batch completes inside `startLoad`.
    EXPECT_THAT(owner.heard, ElementsAre("complete"));
}

TEST(DownLoadPackage, LoadsEveryFileAndFindsThemByCaption) {
    DownLoadPackage batch;
    Heard owner(batch);
    const QString table = fileUrl("table.xml", "<data/>");
    const QString bytes = fileUrl("raw.bin", "raw");
    batch.add(table);
    batch.add(bytes);
    batch.startLoad();
    ASSERT_TRUE(test::waitUntil([&] { return owner.ended(); }));
    EXPECT_EQ(owner.heard.front(), "progress 0");
    EXPECT_EQ(owner.heard.back(), "complete");
    EXPECT_TRUE(batch.ready());
    // A file added by address alone has that address as its caption.
    EXPECT_TRUE(std::holds_alternative<XmlDocument>(batch.getResByCaption(table)));
    EXPECT_EQ(std::get<QByteArray>(batch.getResByCaption(bytes)), "raw");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(batch.getResByCaption("")));

    // A second round counts on from the first.
    owner.heard.clear();
    batch.add(fileUrl("more.bin", "more"));
    batch.add(fileUrl("most.bin", "most"));
    batch.startLoad();
    // Two of four files were finished before this round, and 2 / 4 gives 50. It is announced
    // within `startLoad`, before the new files arrive.
    EXPECT_EQ(owner.heard.front(), "progress 50");
    ASSERT_TRUE(test::waitUntil([&] { return owner.ended(); }));
    EXPECT_EQ(owner.heard.back(), "complete");
    EXPECT_EQ(batch.currentCount(), 4u);
}

TEST(DownLoadPackage, AFailedFileCancelsTheWholeBatch) {
    test::TestServer server;
    server.hold("slow");
    DownLoadPackage batch;
    Heard owner(batch);
    // Four fates in one batch: a file that can be read, one held by the server, one that fails,
    // and one that should still be waiting when the failure comes.
    batch.add(fileUrl("fine.bin", "fine"));
    batch.add(server.url("slow"));
    batch.add("file:///nowhere/missing.xml");
    batch.add(server.url("never"));
    {
        const test::ExpectedStall stall;
        batch.startLoad();
        ASSERT_TRUE(test::spinUntil([&] { return owner.ended(); }));
    }
    EXPECT_EQ(std::ranges::count(owner.heard, "fail"), 1);
    EXPECT_EQ(std::ranges::count(owner.heard, "complete"), 0);
    EXPECT_TRUE(DownloadManager::loadingQueue().empty());
    EXPECT_TRUE(DownloadManager::highQueue().empty());
    // The cancelled files count as dealt with too, so the two figures meet although the batch
    // failed.
    EXPECT_EQ(batch.totalCount(), batch.currentCount());
    EXPECT_EQ(server.hits("never"), 0);
    // Gives late events of the cancelled downloads time to arrive; none of them may cause a second
    // "fail".
    test::wait(1min);
    EXPECT_EQ(std::ranges::count(owner.heard, "fail"), 1);
}

TEST(DownLoadPackage, ASkippableFailureCountsAsFinished) {
    DownLoadPackage batch;
    Heard owner(batch);
    // `canSkip` lets the batch complete without this file; its caption then yields an empty
    // result.
    batch.add({.url = "file:///nowhere/missing.bin", .caption = "missing", .canSkip = true});
    batch.add(fileUrl("there.bin", "there"));
    batch.startLoad();
    ASSERT_TRUE(test::waitUntil([&] { return owner.ended(); }));
    EXPECT_EQ(owner.heard.back(), "complete");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(batch.getResByCaption("missing")));
}

TEST(DownLoadPackage, LeavesTheManagersListenersAsTheyWereAfterEveryRound) {
    const std::size_t before = DownloadManager::listenerCount();
    const QString file = fileUrl("round.bin", "round");
    DownLoadPackage reused;
    Heard owner(reused);
    // Rounds that complete and rounds that fail on the batch that lives on, and batches that end with theirs.
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        owner.heard.clear();
        // Even rounds fail and odd ones complete, so both ways of ending have to clean up.
        reused.add(round % 2 ? file : QString("file:///nowhere/missing.bin"));
        reused.startLoad();
        ASSERT_TRUE(test::waitUntil([&] { return owner.ended(); }));
        EXPECT_EQ(owner.heard.back(), round % 2 ? "complete" : "fail");

        DownLoadPackage once;
        Heard onceOwner(once);
        once.add(file);
        once.startLoad();
        ASSERT_TRUE(test::waitUntil([&] { return onceOwner.ended(); }));
    }
    // `reused` is still alive here, so its listeners must have gone at the end of each round, not
    // in its destructor.
    EXPECT_EQ(DownloadManager::listenerCount(), before);
}

TEST(DownLoadPackage, IgnoresOtherBatchesAndReportsPartialProgress) {
    test::TestServer server;
    server.trickle("half", 4);
    DownLoadPackage mine;
    DownLoadPackage other;
    Heard owner(mine);
    Heard otherOwner(other);
    other.add(fileUrl("other.bin", "other"));
    mine.add(server.url("half"));
    mine.add(fileUrl("whole.bin", "whole"));
    const test::ExpectedStall stall;
    mine.startLoad();
    other.startLoad();
    ASSERT_TRUE(test::spinUntil([&] { return otherOwner.ended(); }));
    // The end of `other` went through the same manager and must not count for `mine`.
    EXPECT_FALSE(owner.ended());
    QElapsedTimer choke;
    choke.start();
    ASSERT_TRUE(test::spinUntil([&] { return choke.hasExpired(350); }));
    server.trickleByte();
    server.trickleByte();
    // One file is whole and two of the four bytes of the other have come: (1 + 0.5) / 2 = 75
    // percent.
    ASSERT_TRUE(test::spinUntil([&] { return std::ranges::count(owner.heard, "progress 75") > 0; }));
    server.finishTrickle();
    ASSERT_TRUE(test::spinUntil([&] { return owner.ended(); }));
    EXPECT_EQ(owner.heard.back(), "complete");
}

} // namespace
} // namespace oralnest
