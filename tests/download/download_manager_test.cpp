/*
 * Exercises the download queue end to end: a test holds, releases or trickles the replies of a
 * local server, or writes scratch files, then starts loads and compares the announced events with
 * the expected ones. The manager is reached through static calls, so its queues, counters and RIDs
 * are shared state, and some tests note a counter first and compare the difference. A journal has
 * to subscribe before the first load to see its whole course. Other tests check the parts around
 * the queue: version stamps on addresses, decoding by kind, the buffer of finished resources, the
 * hash map and the choice of a kind from a name.
 */
#include "download/check_block_timer.h"
#include "download/download_manager.h"
#include "download/res_buffer.h"
#include "download/res_loader.h"
#include "download/vc.h"
#include "platform/system/confined_file.h"
#include "platform/system/folders.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "test_server.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// Writes down every announcement of the manager as "type rid".
struct Journal : Owner {
    // Subscribes without a rid, so the events of whichever download is running arrive here. The
    // callbacks write into this object, which also serves as the owner of the subscriptions.
    Journal() {
        for (const QString& type :
             {DownloadEvent::LOAD_REQUEST, DownloadEvent::LOAD_BLOCK, DownloadEvent::LOAD_COMPLETE,
              DownloadEvent::LOAD_FAIL, DownloadEvent::LOAD_CANCEL, DownloadEvent::QUEUE_EMPTY,
              DownloadEvent::ADD_TO_QUEUE, DownloadEvent::REMOVE_FROM_QUEUE})
            DownloadManager::addEventListener(type, *this, [this](const DownloadEvent& event) {
                // The rid comes from `resInfo` when the event has one, otherwise from the event
                // itself. Rid 0 yields the bare type, which is why the tests look for
                // `QUEUE_EMPTY` without a number.
                const quint32 rid = event.resInfo ? event.resInfo->RID() : event.rid();
                lines.push_back(event.type + (rid ? " " + QString::number(rid) : QString()));
                if (event.resInfo)
                    last[rid] = event;
            });
    }
    int count(const QString& line) const { return int(std::ranges::count(lines, line)); }
    bool has(const QString& line) const { return count(line) > 0; }
    // Builds the same "type rid" text that the listener writes, so both have to change together.
    QString of(quint32 rid, const QString& type) const { return type + " " + QString::number(rid); }
    std::vector<QString> lines;
    // Latest event with a `resInfo` for each rid. Several tests take `last.contains(rid)` as the
    // end of a download, which holds only while the events before the end come without a
    // `resInfo`.
    std::map<quint32, DownloadEvent> last;
};

// Gives a test something to load without the server: the content goes to a scratch file and its
// `file:` address is returned.
QString fileUrl(const QString& name, const QByteArray& content) {
    return QUrl::fromLocalFile(test::writeFile(test::scratchDir().filePath("files/" + name), content))
        .toString();
}

// Encodes a small picture in memory. Its sides differ, so the decoding tests can recognise it by
// `QSize(4, 3)` and would notice swapped dimensions.
QByteArray pngBytes() {
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(DownloadManager, RunsTwoAtOnceAndStartsTheThirdWhenOneEnds) {
    test::TestServer server;
    Journal journal;
    for (const char* name : {"a", "b", "c"})
        server.hold(name);
    const test::ExpectedStall stalls[3];
    const quint32 a = DownloadManager::load(server.url("a"));
    const quint32 b = DownloadManager::load(server.url("b"));
    const quint32 c = DownloadManager::load(server.url("c"));
    EXPECT_NE(a, 0u);
    // RIDs go up by one per `load`; the retry test below relies on this to know a rid in advance.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    // Two slots: `a` and `b` reach the server and stay there unanswered, while `c` waits in the
    // high queue and has not been requested.
    ASSERT_TRUE(test::spinUntil([&] { return server.held("a") + server.held("b") == 2; }));
    EXPECT_EQ(DownloadManager::loadingQueue().size(), 2u);
    EXPECT_EQ(DownloadManager::highQueue().size(), 1u);
    EXPECT_FALSE(journal.has(journal.of(c, DownloadEvent::LOAD_REQUEST)));

    // `a` is still held, so the arrival of `c` shows that one free slot is enough to start the
    // next download.
    server.release("b");
    ASSERT_TRUE(test::spinUntil([&] { return server.held("c") == 1; }));
    EXPECT_TRUE(journal.has(journal.of(b, DownloadEvent::LOAD_COMPLETE)));
    EXPECT_EQ(std::get<QByteArray>(journal.last[b].data), "done");
    server.release("a");
    server.release("c");
    ASSERT_TRUE(test::spinUntil([&] { return journal.has(DownloadEvent::QUEUE_EMPTY); }));
    EXPECT_EQ(DownloadManager::completedCount(), 3u);
}

TEST(DownloadManager, StartsByPriorityAndIdleOnlyAlone) {
    test::TestServer server;
    Journal journal;
    const QStringList names{"h1", "h2", "e1", "e2", "up", "low", "idle"};
    for (const QString& name : names)
        server.hold(name);
    const test::ExpectedStall stalls[2];
    std::map<QString, quint32> rid;
    // Number of running downloads, itself included, at the moment each rid started; 1 means it ran
    // alone.
    std::map<quint32, std::size_t> runningAtStart;
    // Takes the last entry of the loading queue as the download being announced, so the manager
    // must append it there before it announces the request.
    DownloadManager::addEventListener(DownloadEvent::LOAD_REQUEST, journal, [&](const DownloadEvent&) {
        runningAtStart[DownloadManager::loadingQueue().back()->resInfo()->RID()] =
            DownloadManager::loadingQueue().size();
    });
    const auto load = [&](const QString& name, const QString& priority) {
        rid[name] = DownloadManager::load(server.url(name), {.priority = priority});
    };
    // `h1` and `h2` take the two slots at once, so the loads after them have to queue. The empty
    // priority of `h2` falls back to "high_end", as the last test of this file shows.
    load("h1", DownLoadPriorityType::HIGH_END);
    load("h2", "");
    load("idle", DownLoadPriorityType::IDLE_END);
    load("low", DownLoadPriorityType::LOW_UP);
    load("e1", DownLoadPriorityType::HIGH_END);
    load("e2", DownLoadPriorityType::HIGH_END);
    load("up", DownLoadPriorityType::HIGH_UP);
    std::vector<quint32> high;
    for (const auto& info : DownloadManager::highQueue())
        high.push_back(info->RID());
    // `HIGH_UP` goes to the head of the high queue and `HIGH_END` to its tail: `up` was loaded
    // last and still stands before `e1` and `e2`.
    EXPECT_THAT(high, ElementsAre(rid["up"], rid["e1"], rid["e2"]));
    // Waiting in the low queue is not announced with `ADD_TO_QUEUE`.
    EXPECT_FALSE(journal.has(journal.of(rid["low"], DownloadEvent::ADD_TO_QUEUE)));

    std::vector<QString> started;
    // One round finishes one download: wait for a held request, note the newcomers, release the
    // earliest noted one that is still held and wait for its completion. Seven names therefore
    // take seven rounds.
    for (int round = 0; round < int(names.size()); ++round) {
        ASSERT_TRUE(test::spinUntil([&] {
            return std::ranges::any_of(names, [&](const QString& name) { return server.held(name) > 0; });
        }));
        for (const QString& name : names)
            if (server.held(name) > 0 && std::ranges::find(started, name) == started.end())
                started.push_back(name);
        const QString first =
            *std::ranges::find_if(started, [&](const QString& name) { return server.held(name) > 0; });
        server.release(first);
        ASSERT_TRUE(test::spinUntil(
            [&] { return journal.has(journal.of(rid[first], DownloadEvent::LOAD_COMPLETE)); }));
    }
    // `low` was loaded before `e1`, `e2` and `up` but starts after them, and `idle`, loaded third,
    // comes last.
    EXPECT_THAT(started, ElementsAre("h1", "h2", "up", "e1", "e2", "low", "idle"));
    // A slot was free while the last other download was still running, yet `idle` waited until it
    // had ended.
    EXPECT_EQ(runningAtStart[rid["idle"]], 1u);
}

TEST(DownloadManager, ImmediatelyDefersTheLeastAdvancedStart) {
    test::TestServer server;
    Journal journal;
    for (const char* name : {"h1", "h2", "now"})
        server.hold(name);
    const test::ExpectedStall stalls[3];
    const quint32 h1 = DownloadManager::load(server.url("h1"));
    DownloadManager::load(server.url("h2"));
    // Drops the events of the first two starts, so that the list below holds only what the
    // immediate load causes.
    journal.lines.clear();
    const quint32 now =
        DownloadManager::load(server.url("now"), {.priority = DownLoadPriorityType::IMMEDIATELY});
    // These events come within the `load` call, as nothing waits in between. Both slots are taken
    // and neither start has received data, so `h1`, the earlier one, is cancelled, queued again
    // and requested again at once. `now` joins the queue and takes the next slot that frees.
    EXPECT_THAT(journal.lines, ElementsAre(journal.of(h1, DownloadEvent::LOAD_CANCEL),
                                           journal.of(h1, DownloadEvent::ADD_TO_QUEUE),
                                           journal.of(h1, DownloadEvent::LOAD_REQUEST),
                                           journal.of(now, DownloadEvent::ADD_TO_QUEUE)));
    ASSERT_EQ(DownloadManager::highQueue().size(), 1u);
    EXPECT_EQ(DownloadManager::highQueue().front()->RID(), now);
    ASSERT_TRUE(test::spinUntil([&] { return server.held("h2") == 1 && server.held("h1") == 1; }))
        << "h1 held " << server.held("h1") << ", asked " << server.hits("h1");
    // Frees a slot while `h1` is still held, so the next request to arrive has to be `now`.
    server.release("h2");
    ASSERT_TRUE(test::spinUntil([&] { return server.held("now") == 1; }));
    server.release("h1");
    server.release("now");
    ASSERT_TRUE(test::spinUntil([&] { return journal.has(journal.of(now, DownloadEvent::LOAD_COMPLETE)); }));
}

TEST(DownloadManager, RetriesAFailureOnceThenFailsAndTellsTheRidsListeners) {
    test::TestServer server;
    server.serve("missing", "gone", 404);
    // The counter is shared by the whole process, so the test compares it with its value from
    // before.
    const quint32 failedBefore = DownloadManager::failedCount();
    const Owner listener;
    std::vector<QString> heard;
    // RIDs count up, so the listener can subscribe to the next one before `load` announces it.
    const quint32 rid = DownloadManager::load(fileUrl("probe.bin", "x")) + 1;
    // `LOAD_CANCEL` is subscribed although it is not expected: its absence from `heard` shows that
    // the retry is not announced as a cancellation.
    for (const QString& type : {DownloadEvent::ADD_TO_QUEUE, DownloadEvent::LOAD_REQUEST,
                                DownloadEvent::LOAD_CANCEL, DownloadEvent::LOAD_FAIL})
        DownloadManager::addEventListener(
            type, listener, [&](const DownloadEvent& event) { heard.push_back(event.type); }, rid);
    // Guards the rid worked out above. If another load had taken it, the listeners would be
    // waiting on the wrong download.
    ASSERT_EQ(DownloadManager::load(server.url("missing")), rid);
    ASSERT_TRUE(test::waitUntil([&] { return DownloadManager::failedCount() > failedBefore; }));
    const QString id = QString::number(rid);
    // An event heard through a rid's own subscription has the rid appended to its type without a
    // space, such as "load_fail7" for rid 7. The first failure shows only as a second queueing and
    // request; `load_fail` comes after the second.
    EXPECT_THAT(heard, ElementsAre("add_to_queu" + id, "load_request" + id, "add_to_queu" + id,
                                   "load_request" + id, "load_fail" + id));
    // Two requests reached the server, but the download counts as one failure.
    EXPECT_EQ(server.hits("missing"), 2);
    EXPECT_EQ(DownloadManager::failedCount(), failedBefore + 1);
}

TEST(DownloadManager, GivesUpAfterTheSixthBlockOnVirtualTime) {
    test::TestServer server;
    Journal journal;
    server.hold("silent");
    const test::ExpectedStall stall;
    const quint32 rid = DownloadManager::load(server.url("silent"));
    const Millis begun = Clock::elapsed();
    ASSERT_TRUE(
        test::waitUntil([&] { return journal.has(journal.of(rid, DownloadEvent::LOAD_FAIL)); }, 120s));
    // Each start waits six seconds without an answer and is then announced as blocked. The first
    // request and five repeats make six, and the sixth block ends in `LOAD_FAIL`.
    EXPECT_EQ(journal.count(journal.of(rid, DownloadEvent::LOAD_BLOCK)), 6);
    EXPECT_EQ(journal.count(journal.of(rid, DownloadEvent::LOAD_REQUEST)), 6);
    // 6 blocks of 6 s make 36 s. The comparison can be exact because the clock runs on virtual
    // time; the 120 s above are only an upper bound for the wait.
    EXPECT_EQ(Clock::elapsed() - begun, 36s);
    EXPECT_TRUE(DownloadManager::loadingQueue().empty());
    // The timer that watched the download is back in the pool after the failure instead of being
    // lost with it.
    EXPECT_GE(CheckBlockTimer::pooledTimers(), 1);
}

TEST(DownloadManager, NeverBlocksAPeerThatSendsAByteInEverySixSeconds) {
    test::TestServer server;
    Journal journal;
    // The reply is 6 bytes long: five are sent one by one in the loop and `finishTrickle` sends
    // the rest.
    server.trickle("slow", 6);
    const quint32 rid = DownloadManager::load(server.url("slow"));
    {
        const test::ExpectedStall stall;
        for (quint32 sent = 1; sent <= 5; ++sent) {
            // Qt reports progress at most every 300 ms of real time.
            QElapsedTimer choke;
            choke.start();
            // Lets more than those 300 ms pass, so that the next byte gets a progress report of
            // its own.
            ASSERT_TRUE(test::spinUntil([&] { return choke.hasExpired(350); }));
            server.trickleByte();
            // The byte has to be counted before time moves on. Otherwise the gap would run from
            // the byte before, 5 + 5 = 10 s, and a block would be announced.
            ASSERT_TRUE(test::spinUntil([&] {
                const auto& loading = DownloadManager::loadingQueue();
                return !loading.empty() && loading.front()->stateInfo()->dataLoaded >= sent;
            }));
            // Five seconds stay under the limit of six, while the whole transfer takes 25 s. Only
            // the silence since the last byte may count, not the total time.
            test::wait(5s);
        }
        server.finishTrickle();
        ASSERT_TRUE(
            test::spinUntil([&] { return journal.has(journal.of(rid, DownloadEvent::LOAD_COMPLETE)); }));
    }
    EXPECT_FALSE(journal.has(journal.of(rid, DownloadEvent::LOAD_BLOCK)));
    EXPECT_EQ(journal.last[rid].stateInfo->dataTotal, 6u);
}

TEST(DownloadManager, StampsListedAddressesWithTheirVersion) {
    EXPECT_EQ(VC::getVersionUrl("http://host/Resource/a.png"), "http://host/Resource/a.png");
    // The two lists run in parallel: the first name belongs to the first version, and so on.
    VC::setup(3, "2026-03-01", {"Resource/a.png", "Game/b.xml"}, {"11", "22"});
    EXPECT_EQ(VC::getVersionUrl("http://host/x/Resource/a.png"), "http://host/x/Resource/a.png?v=11");
    EXPECT_EQ(VC::getVersionUrl("http://host/Game/b.xml"), "http://host/Game/b.xml?v=22");
    // The lookup starts at `Resource/`, so the listed `Game/b.xml` does not match here, while
    // `x/Resource/a.png` above matches in spite of the folder before it.
    EXPECT_EQ(VC::getVersionUrl("http://host/Resource/Game/b.xml"), "http://host/Resource/Game/b.xml");
    EXPECT_EQ(VC::getVersionUrl("http://host/c.png"), "http://host/c.png");

    test::TestServer server;
    Journal journal;
    server.serve("Resource/a.bin", "stamped");
    VC::setup(1, "", {"Resource/a.bin"}, {"7"});
    const quint32 rid = DownloadManager::load(server.url("Resource/a.bin"));
    ASSERT_TRUE(test::waitUntil([&] { return journal.has(journal.of(rid, DownloadEvent::LOAD_COMPLETE)); }));
    // The table is static, so it is emptied again; otherwise loads in later tests could be stamped
    // too.
    VC::setup(0, "", {}, {});
    EXPECT_THAT(server.queries("Resource/a.bin"), ElementsAre("v=7"));
    EXPECT_TRUE(journal.last[rid].stateInfo->useVC);
    // The stamp goes only into the request. The resource keeps the plain address, which callers
    // can go on using as its key.
    EXPECT_EQ(journal.last[rid].resInfo->url(), server.url("Resource/a.bin"));
}

TEST(DownloadManager, DecodesByKindAndRefusesCode) {
    struct Case {
        QString name;
        QByteArray content;
        std::optional<QString> type;
        QString state;
        std::size_t data; // index into ResData
    };
    const QByteArray png = pngBytes();
    // `data` is 2 for raw bytes, 3 for XML, 4 for a picture and 0 after a failure. `photo.jpeg`
    // stays raw because "jpe" names no kind, while `photo.PNG` is decoded in spite of its
    // capitals. An empty XML file succeeds; a broken one fails. The last two cases show that an
    // explicit code type is refused whatever the file is called.
    const std::vector<Case> cases{
        {"table.xml", "<data><item type='1'/></data>", {}, ResStateInfo::STA_DATA_OK, 3},
        {"empty.xml", "", {}, ResStateInfo::STA_DATA_OK, 3},
        {"broken.xml", "<data><item></data>", {}, ResStateInfo::STA_DATA_ERROR, 0},
        {"photo.jpeg", png, {}, ResStateInfo::STA_LOAD_COMPLETED, 2},
        {"photo.PNG", png, {}, ResStateInfo::STA_DATA_OK, 4},
        {"fake.png", "not a picture", {}, ResStateInfo::STA_DATA_ERROR, 0},
        {"plain", "bytes", {}, ResStateInfo::STA_LOAD_COMPLETED, 2},
        {"library.dll", "code", {}, ResStateInfo::STA_DATA_ERROR, 0},
        {"code.bin", "code", DownloadResType::EXT_APPLICATION, ResStateInfo::STA_DATA_ERROR, 0},
        {"code.png", "code", DownloadResType::DLL, ResStateInfo::STA_DATA_ERROR, 0},
    };
    Journal journal;
    std::vector<quint32> rids;
    // Filled in the order of `cases`, so `rids[3]` below is `photo.jpeg` and `rids[4]` is
    // `photo.PNG`.
    for (const Case& each : cases)
        rids.push_back(DownloadManager::load(fileUrl(each.name, each.content), {.type = each.type}));
    ASSERT_TRUE(test::waitUntil(
        [&] { return journal.has(DownloadEvent::QUEUE_EMPTY) && journal.last.size() == cases.size(); }));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name.toStdString());
        // `at` throws for a rid without an event, where `[]` would insert an empty one and hide
        // the gap.
        const DownloadEvent& end = journal.last.at(rids[index]);
        const bool failed = cases[index].state == ResStateInfo::STA_DATA_ERROR;
        EXPECT_EQ(end.type, failed ? DownloadEvent::LOAD_FAIL : DownloadEvent::LOAD_COMPLETE);
        EXPECT_EQ(end.stateInfo->sta, cases[index].state);
        EXPECT_EQ(end.data.index(), cases[index].data);
        EXPECT_EQ(end.stateInfo->resCompleted, !failed);
    }
    EXPECT_EQ(std::get<QImage>(journal.last.at(rids[4]).data).size(), QSize(4, 3));
    EXPECT_EQ(std::get<QByteArray>(journal.last.at(rids[3]).data), png);
}

TEST(DownloadManager, PlacesADecodedPictureAndSharesTheBytesOfData) {
    // Stands in for the parent that receives a decoded picture and records each placement. The
    // download gets a plain pointer to it, so it has to live until the picture has been placed.
    struct Container : ResContainer {
        void addResult(const QImage& picture, int x, int y, double scaleX, double scaleY) override {
            placed.push_back({picture.size(), x, y, scaleX, scaleY});
        }
        std::vector<std::tuple<QSize, int, int, double, double>> placed;
    } container;
    auto placement = std::make_shared<ResParentInfo>(ResParentInfo{&container, 5, 6, 2, 0.5});
    Journal journal;
    const quint32 picture =
        DownloadManager::load(fileUrl("placed.png", pngBytes()), {.parentInfo = placement});
    const quint32 data = DownloadManager::load(fileUrl("shared.bin", "shared"));
    ASSERT_TRUE(
        test::waitUntil([&] { return journal.last.contains(picture) && journal.last.contains(data); }));
    EXPECT_THAT(container.placed, ElementsAre(std::tuple(QSize(4, 3), 5, 6, 2.0, 0.5)));
    const DownloadEvent& shared = journal.last[data];
    // Compares addresses, not contents: the event's data and its `bytes` must be one shared block.
    // `constData` is used because it never detaches a `QByteArray`.
    EXPECT_EQ(std::get<QByteArray>(shared.data).constData(), shared.bytes->constData());
}

TEST(DownloadManager, ReadsPathsFromTheApplicationFolder) {
    const QString folder = test::scratchDir().filePath("app");
    test::writeFile(folder + "/qx/table.xml", "<data/>");
    Folders::setApplicationDir(folder);
    Journal journal;
    // The leading slash does not mean the root of the file system: the path is read below the
    // application folder set above.
    const quint32 rid = DownloadManager::load("/qx/table.xml");
    ASSERT_TRUE(test::waitUntil([&] { return journal.last.contains(rid); }));
    EXPECT_EQ(journal.last[rid].type, DownloadEvent::LOAD_COMPLETE);
    // Wrapped in `std::string` so that the texts are compared; two `const char*` would be compared
    // by address.
    EXPECT_EQ(std::string(std::get<XmlDocument>(journal.last[rid].data)->document_element().name()), "data");
}

TEST(DownloadManager, ReadsOnlyRegularLocalFilesAndNoLargerThanTheBound) {
    const QString tooLarge = test::writeFile(test::scratchDir().filePath("files/large.bin"), "");
    ASSERT_TRUE(QFile(tooLarge).resize(LOCAL_FILE_LIMIT + 1)); // sparse: no room taken on the disk
    // A folder with the name of an XML file: it exists, but it is not a regular file.
    QDir(test::scratchDir()).mkpath("files/folder.xml");
    const QString bounded = fileUrl("bounded.bin", "bytes");
    Journal journal;
    std::vector<quint32> refused;
    // One case for each rule: a device that can be read without end, a file one byte over the
    // limit, and a folder.
    for (const QString& path :
         {QString("/dev/zero"), tooLarge, test::scratchDir().filePath("files/folder.xml")})
        refused.push_back(DownloadManager::load(QUrl::fromLocalFile(path).toString()));
    // Loaded after the refused ones, so its completion also shows that they do not hold up the
    // queue.
    const quint32 read = DownloadManager::load(bounded);
    ASSERT_TRUE(
        test::waitUntil([&] { return journal.has(DownloadEvent::QUEUE_EMPTY) && journal.last.size() == 4; }));
    for (const quint32 rid : refused)
        EXPECT_EQ(journal.last[rid].type, DownloadEvent::LOAD_FAIL) << rid;
    EXPECT_EQ(journal.last[read].type, DownloadEvent::LOAD_COMPLETE);
}

TEST(DownloadManager, AThousandFailuresAtOnceDoNotNest) {
    Journal journal;
    const quint32 failedBefore = DownloadManager::failedCount();
    // Odd numbers ask for a missing file and even ones for an `ftp` address, 500 of each, so both
    // ways of failing are covered.
    for (int index = 0; index < 1000; ++index)
        DownloadManager::load(index % 2 ? "file:///nowhere/missing" + QString::number(index)
                                        : "ftp://nowhere/x");
    // Every failure arrives from the event loop, none inside the call that caused it.
    EXPECT_EQ(DownloadManager::failedCount(), failedBefore);
    // Exactly 1000 more, so a failure is counted once even if the manager tries again before
    // giving up.
    ASSERT_TRUE(test::waitUntil([&] { return DownloadManager::failedCount() == failedBefore + 1000; }));
    EXPECT_TRUE(DownloadManager::loadingQueue().empty());
    EXPECT_TRUE(DownloadManager::highQueue().empty());
    EXPECT_EQ(journal.lines.back(), DownloadEvent::QUEUE_EMPTY);
}

TEST(DownloadManager, CancelsByCaptionRunningAndWaiting) {
    test::TestServer server;
    Journal journal;
    const test::ExpectedStall stalls[2];
    std::vector<quint32> rids;
    // The first two take the slots and the other three wait, which gives the cancellation both
    // sorts to deal with.
    for (int index = 0; index < 5; ++index) {
        server.hold("u" + QString::number(index));
        rids.push_back(DownloadManager::load(server.url("u" + QString::number(index)),
                                             {.caption = "unit/" + QString::number(index)}));
    }
    // "units" shares its first letters with the captions above but lacks the slash, so cancelling
    // "unit/" must leave it alone.
    const quint32 other = DownloadManager::load(fileUrl("other.bin", "x"), {.caption = "units"});
    // `false` spares the running downloads; the next call, without it, cancels them too.
    DownloadManager::cancelByCaption("unit/", false);
    EXPECT_TRUE(journal.lines.empty() || !journal.has(journal.of(rids[0], DownloadEvent::LOAD_CANCEL)));
    DownloadManager::cancelByCaption("unit/");
    EXPECT_EQ(journal.count(journal.of(rids[0], DownloadEvent::LOAD_CANCEL)), 1);
    EXPECT_EQ(journal.count(journal.of(rids[1], DownloadEvent::LOAD_CANCEL)), 1);
    // A waiting download is announced as removed, not as cancelled, and only once over both calls.
    for (int index = 2; index < 5; ++index)
        EXPECT_EQ(journal.count(journal.of(rids[index], DownloadEvent::REMOVE_FROM_QUEUE)), 1);
    ASSERT_TRUE(
        test::waitUntil([&] { return journal.has(journal.of(other, DownloadEvent::LOAD_COMPLETE)); }));
    EXPECT_EQ(server.hits("u2") + server.hits("u3") + server.hits("u4"), 0);
}

TEST(DownloadManager, KeepsARunningStartWhenAskedNotToCancelIt) {
    test::TestServer server;
    Journal journal;
    server.hold("kept");
    const quint32 rid = DownloadManager::load(server.url("kept"));
    {
        const test::ExpectedStall stall;
        // Makes sure that the download is running, not waiting, when the cancellation comes.
        ASSERT_TRUE(test::spinUntil([&] { return server.held("kept") == 1; }));
        DownloadManager::cancelRidList(std::vector<quint32>{rid}, false);
        server.release("kept");
    }
    ASSERT_TRUE(test::waitUntil([&] { return journal.has(journal.of(rid, DownloadEvent::LOAD_COMPLETE)); }));
    // Called without a list when nothing is loading; the last announcement must still be
    // `QUEUE_EMPTY`.
    DownloadManager::cancelRidList(std::nullopt);
    EXPECT_EQ(journal.lines.back(), DownloadEvent::QUEUE_EMPTY);
}

TEST(ResBuffer, ServesALaterStartWithoutTransferAndEvictsOverCapacity) {
    auto buffer = std::make_shared<ResBuffer>(100);
    Journal journal;
    const QString url = fileUrl("kept.xml", "<kept/>");
    const quint32 first = DownloadManager::load(url, {.targetBuffer = buffer});
    ASSERT_TRUE(test::waitUntil([&] { return journal.last.contains(first); }));
    EXPECT_TRUE(buffer->hasRes(url));
    // With the file gone, the second load can succeed only from the buffer. It names no buffer
    // itself, so the lookup has to find the one filled by the first load.
    QFile::remove(QUrl(url).toLocalFile());
    journal.lines.clear();
    const quint32 second = DownloadManager::load(url);
    ASSERT_TRUE(test::waitUntil([&] { return journal.last.contains(second); }));
    EXPECT_EQ(journal.last[second].type, DownloadEvent::LOAD_COMPLETE);
    EXPECT_EQ(journal.last[second].stateInfo->sta, ResStateInfo::STA_DATA_OK);
    // A start time of 0 shows that no transfer was begun.
    EXPECT_EQ(journal.last[second].stateInfo->loadStartTime, 0);

    buffer = std::make_shared<ResBuffer>(100);
    buffer->addRes("a", QByteArray(60, 'a'));
    // The same key replaces its entry: one resource of 10 bytes remains, not two of 70 together.
    buffer->addRes("a", QByteArray(10, 'b'));
    EXPECT_EQ(buffer->resCount(), 1u);
    EXPECT_LE(buffer->bytesUsed(), 100u);
    // One byte over the capacity of 100, so it could not fit even into an empty buffer and is not
    // kept.
    buffer->addRes("huge", QByteArray(101, 'h'));
    EXPECT_FALSE(buffer->hasRes("huge"));
    // After `destroy` the lookup across buffers no longer finds its entries, although `buffer`
    // still points to the object.
    buffer->destroy();
    EXPECT_FALSE(ResBuffer::getDataFromALLBuffers("a"));
}

TEST(HashMap, CountsKeysAndRefusesANullKey) {
    HashMap<QString, int> map;
    // `add` returns the number of keys afterwards, so overwriting "a" gives 1 again.
    EXPECT_EQ(map.add("a", 1), 1);
    EXPECT_EQ(map.add("a", 2), 1);
    EXPECT_EQ(map.getValue("a"), 2);
    EXPECT_EQ(map.remove("b"), std::nullopt);
    EXPECT_EQ(map.length(), 1);
    map.add("c", 2);
    // "a" and "c" both hold 2 now, and either may be returned; the next line ties the choice to
    // the first key of the list.
    EXPECT_TRUE(map.getKey(2) == "a" || map.getKey(2) == "c");
    EXPECT_EQ(map.getKey(2), map.getKeyList().front());
    EXPECT_TRUE(map.containsValue(2));
    EXPECT_EQ(map.clone().length(), 2);
    map.clear();
    EXPECT_TRUE(map.isEmpty());

    // Pointer keys, because a null key has to be possible for the refusal to be tested.
    HashMap<const int*, int> byObject;
    EXPECT_THROW(byObject.add(nullptr, 1), std::invalid_argument);
}

TEST(DownloadResType, ChoosesTheKindFromTheLastThreeLetters) {
    // The cases follow the three letters after the dot, in either case, and ignore what comes
    // behind: `a.xmlx` counts as "xml" and `folder.png/file` as "png". `a.jpeg` gives "jpe", which
    // names no kind, so it falls to "Data", as does a name without a dot.
    const std::vector<std::pair<QString, QString>> cases{
        {"a.jpeg", "Data"},         {"a.JPG", "DisplayObject"},
        {"a.gif", "DisplayObject"}, {"a.xmlx", "XML"},
        {"a.dll", "DLL"},           {"folder.png/file", "DisplayObject"},
        {"noextension", "Data"},    {"", "Data"}};
    for (const auto& [url, kind] : cases)
        EXPECT_EQ(DownloadResType::getAutoType(url), kind) << url.toStdString();
    // Empty strings count as not given and are replaced by the defaults.
    const ResInfo info("x", {{.type = "", .priority = ""}});
    EXPECT_EQ(info.type(), "Auto");
    EXPECT_EQ(info.priority(), "high_end");
}

} // namespace
} // namespace oralnest
