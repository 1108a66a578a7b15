/*
 * Runs a whole synchronisation against a scripted gateway on loopback and checks what the pupil
 * sees, what the tables hold and what went over the wire. A test scripts the answers to the two
 * calls, taps the button through a controller, lets the upload delay pass with test::wait and then
 * reads the popup, the rows, the flags and the calls the peer kept. The script has to be in place
 * before the tap, because the first call is answered while the tap settles. StateManager,
 * SyncFlags and StudentData are static state shared with the code under test, so tests that loop
 * over cases put back by hand what the case before may have changed.
 */
#include "base/clock.h"
#include "base/messager.h"
#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/merge_store.h"
#include "records/practice_log.h"
#include "records/schema.h"
#include "records/student_data.h"
#include "remote/amf_rows.h"
#include "remote/service_event.h"
#include "shell/controller_base.h"
#include "shell/controller_ui.h"
#include "shell/sync_run.h"
#include "shell/ui_controller.h"
#include "sync_peer.h"
#include "sync_support.h"

#include <gtest/gtest.h>

#include <numbers>

namespace oralnest {
namespace {

// SetUp signs this id in, and the first call must carry it as memberId.
constexpr int PUPIL = 7;
// The two calls of one synchronisation, in order: FIRST brings the server's changes since the last
// synchronisation time, UP carries the device's waiting rows and is answered with the new time.
const QString FIRST = "Student.synchronize";
const QString UP = "Student.synchronize_up";

// Each test starts with a signed-in pupil and one lesson, 30, whose syncTime of 0 leaves it
// waiting to go up.
class SyncRunTest : public test::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        peer.use();
        Student student;
        student.id = PUPIL;
        student.classNo = "2";
        StudentData::addStudent(student);
        // The id must be above zero: with 0 or -1 a tap ends in the login popup and no call is
        // made.
        StateManager::studentId = PUPIL;
        // This flag and syncState start raised, so that a successful run can be seen to lower
        // them.
        StudentData::isSyncUpdateStudent(1);
        SyncFlags::syncState = true;
        insertRows("course_log", {lesson(30, now(), 0)});
        // The event marks success alone: a completed run raises the count to 1, a failed step
        // leaves it at 0.
        Messager::getInstance().addEventListener(ServiceEvent::SYNC, owner, [this] { ++syncs; });
    }

    static qint64 now() { return getTimestamp(); }

    // A course_log row with the ids the merge and the upload need; a syncTime of 0 makes it one
    // the server has not had yet.
    static QVariantMap lesson(int courseId, qint64 createTime, qint64 syncTime) {
        return {{"curriculumId", 1},        {"bookId", 2},         {"unitId", 3}, {"courseId", courseId},
                {"createTime", createTime}, {"syncTime", syncTime}};
    }

    /// The server's first reply: a lesson the device lacks and a remark on lesson 30.
    static AmfValue firstResults() {
        // Lesson 31 comes with a syncTime later than its createTime and counts as synchronised
        // already, so the upload that follows still holds lesson 30 alone.
        return AmfObject{{"course_log", AmfArray{AmfObject{{"curriculumId", 1},
                                                           {"bookId", 2},
                                                           {"unitId", 3},
                                                           {"courseId", 31},
                                                           {"listen", 4},
                                                           {"createTime", qint64(1000)},
                                                           {"syncTime", qint64(2000)}}}},
                         {"student", AmfObject{{"goldCount", 5}}},
                         {"remarks", AmfArray{AmfObject{{"courseId", 30}, {"remark", 2}}}}};
    }

    /// Answers the first call and the upload as given; `STAMP` is the upload's synchronisation time.
    void script(test::ScriptedPeer::Answer first, test::ScriptedPeer::Answer up) {
        // The answers are captured by value because the peer calls this function long after
        // script() has returned. Any service other than FIRST gets `up`.
        peer.answer = [first, up](const test::ScriptedPeer::Call& call) {
            return call.service == FIRST ? first : up;
        };
    }

    // Settling lets the loopback exchange finish: on return a scripted first reply has been
    // handled and the run stands in its pause before the upload.
    void tapSync() {
        controller.synchronize(*button);
        test::settle();
    }

    /// Answers the first call with `first` and the upload with the server's clock, `ahead` of the device's.
    void serveWithClockAhead(std::chrono::seconds ahead, const AmfValue& first = AmfObject{}) {
        // A negative `ahead` makes a server whose clock runs behind the device's.
        peer.answer = [first, ahead](const test::ScriptedPeer::Call& call) {
            if (call.service == FIRST)
                return test::ScriptedPeer::Answer{test::ScriptedPeer::reply(0, first)};
            // The time is worked out when the upload arrives, not when the script is set, so it
            // includes the upload delay. It is in seconds, like getTimestamp().
            return test::ScriptedPeer::Answer{
                test::ScriptedPeer::reply(0, AmfObject{{"syncTime", getTimestamp() + ahead.count()}})};
        };
    }

    /// A whole synchronisation that succeeds; gives what went up.
    AmfValue synchroniseOnce() {
        // The peer keeps the calls of earlier runs too, so only a count above this one shows that
        // this run uploaded; otherwise a null value is returned instead of old data.
        const size_t uploads = peer.callsOf(UP).size();
        tapSync();
        test::wait(SynchronizeRun::UPLOAD_DELAY);
        EXPECT_EQ(shownPopup(), "数据同步成功！");
        // Left open, this popup would still be on top in the next run and could be taken for its
        // message.
        if (Popup* popup = stage->top())
            PopupManager::close(*popup);
        test::settle();
        const auto calls = peer.callsOf(UP);
        return calls.size() > uploads ? calls.back().argument["data"] : AmfValue();
    }

    /// The lesson 30 practised: its sentence 300 recorded with `score`, then its lesson, day and unit rows.
    static void practise(int score) {
        // Each call adds one to the sentence's record count: after practise(70) it is 1, and a
        // second call makes it 2.
        PracticeLog::updateSentenceLog(30, 300, -1, 1, score);
        practiseLesson(score);
    }
    // Kept apart from the sentence so that a test can let time pass between the two writes, as
    // happens when a pupil finishes a lesson some seconds after its last sentence.
    static void practiseLesson(int score) {
        PracticeLog::updateLessonLogs({.curriculumId = 1,
                                       .bookId = 2,
                                       .unitId = 3,
                                       .courseId = 30,
                                       .courseName = "Lesson",
                                       .coursePage = "4",
                                       .listens = {0},
                                       .records = {1},
                                       .scores = {score},
                                       .lessonCount = 1});
    }

    /// The ids of the device's unsynchronised rows, table by table.
    static std::vector<std::vector<qint64>> unsynchronised() {
        // The outer list follows logTables(): lessons, days, sentences, units. A table with
        // nothing waiting still adds an empty list, so the positions stay fixed: {{30}, {30},
        // {300}, {3}} after one practice, {{}, {}, {}, {}} after a synchronisation.
        std::vector<std::vector<qint64>> ids;
        for (const LogTable& table : logTables()) {
            ids.emplace_back();
            for (const Row& row : MergeStore::unsynchronisedRows(table))
                ids.back().push_back(row.integer(table.idField));
        }
        return ids;
    }

    // The lessons on the device whether synchronised or not, which shows if the server's lesson 31
    // was merged.
    static std::vector<qint64> courses() {
        std::vector<qint64> ids;
        for (const Row& row : tableRows("course_log"))
            ids.push_back(row.integer("courseId"));
        return ids;
    }

    // Seconds, as the server sends them. It has to lie near the device's clock in the tests, since
    // a time two years ahead is refused.
    static constexpr qint64 STAMP = 1'772'500'000;
    test::ScriptedPeer peer;
    ControllerBase controller;
    Owner owner;
    // SYNC events heard since SetUp.
    int syncs = 0;
};

// Follows one run along its timeline: the merge at once, the turning button during the pause, no
// upload at 4.9 s, the upload and its stamps at 5 s.
TEST_F(SyncRunTest, RunsBothCallsMergesStampsAndSaysSo) {
    script({test::ScriptedPeer::reply(0, firstResults())},
           {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", STAMP}})});
    // The stored time goes out as the start of the changes asked for, and the upload's time
    // replaces it at the end.
    StateManager::syncTime = 1234;
    tapSync();
    ASSERT_EQ(peer.callsOf(FIRST).size(), 1u);
    EXPECT_EQ(peer.callsOf(FIRST)[0].argument["memberId"].toInt(0), PUPIL);
    EXPECT_EQ(peer.callsOf(FIRST)[0].argument["syncTime"].toInt(0), 1234);
    // Merged at once; the upload waits 5 s, the button turning and the waiting popup up.
    EXPECT_EQ(courses(), (std::vector<qint64>{30, 31}));
    EXPECT_EQ(StudentData::getStudent()->integer("goldCount"), 5);
    EXPECT_EQ(shownPopup(), "同步需要一会儿，请耐心等待");
    EXPECT_FALSE(button->touchable());
    // Ten turns of 0.33 radians make 3.3 radians, about 189.08 degrees, the unit that rotation()
    // gives.
    test::wait(10 * SynchronizeRun::TURN_INTERVAL);
    EXPECT_NEAR(button->rotation(), 10 * 0.33 * 180 / std::numbers::pi, 1e-9);
    // Takes off the time already waited, so that 4.9 s have passed since the tap, 100 ms short of
    // the upload.
    test::wait(4900ms - 10 * SynchronizeRun::TURN_INTERVAL);
    EXPECT_TRUE(peer.callsOf(UP).empty());

    test::wait(100ms);
    ASSERT_EQ(peer.callsOf(UP).size(), 1u);
    const AmfValue data = peer.callsOf(UP)[0].argument["data"];
    ASSERT_EQ(data["courseLog"].items().size(), 1u);
    EXPECT_EQ(data["courseLog"][0]["courseId"].toInt(0), 30);
    // A table without waiting rows goes up as an empty array and is not left out.
    for (const char* list : {"courseLogDay", "sentenceLog", "unitLog"})
        EXPECT_TRUE(data[list].isArray() && data[list].items().empty()) << list;

    EXPECT_EQ(shownPopup(), "数据同步成功！");
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(button->rotation(), 0);
    EXPECT_TRUE(button->touchable());
    EXPECT_EQ(StateManager::syncTime, STAMP);
    EXPECT_EQ(StudentData::getStudent()->integer("syncTime"), STAMP);
    // The reply's student object held goldCount alone; a merge that replaced the whole row would
    // lose the class set in SetUp.
    EXPECT_EQ(StudentData::getStudent()->text("classNo"), "2");
    // The uploaded row takes the server's time, not the device's, and so no longer counts as
    // waiting.
    EXPECT_EQ(CourseLogData::getCourseLog(30)->integer("syncTime"), STAMP);
    EXPECT_TRUE(SyncFlags::isSynchronize);
    EXPECT_FALSE(SyncFlags::syncState);
    EXPECT_FALSE(StudentData::getIsSyncUpdateStudent());
    EXPECT_FALSE(SynchronizeRun::running());
}

// Having nothing to send is no reason to skip the upload, because its reply is what brings the new
// synchronisation time.
TEST_F(SyncRunTest, EmptyListsStillGoUpAndStampThePupil) {
    DataManager::execute("DELETE FROM course_log");
    script({test::ScriptedPeer::reply(0)}, {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", STAMP}})});
    tapSync();
    test::wait(5s);
    ASSERT_EQ(peer.callsOf(UP).size(), 1u);
    for (const char* list : {"courseLog", "courseLogDay", "sentenceLog", "unitLog"})
        EXPECT_TRUE(peer.callsOf(UP)[0].argument["data"][list].items().empty()) << list;
    EXPECT_EQ(StateManager::syncTime, STAMP);
    EXPECT_EQ(shownPopup(), "数据同步成功！");
}

// The network and the login are checked before anything else happens: no call leaves, and the
// button stays touchable.
TEST_F(SyncRunTest, WithoutNetworkOrPupilNothingStarts) {
    struct Case {
        bool connected;
        int pupil;
        QString popup;
    };
    // Both -1 and 0 stand for nobody signed in.
    for (const Case& c : {Case{false, PUPIL, "请打开网络连接！"}, Case{true, -1, "您尚未登录，请先登录。"},
                          Case{true, 0, "您尚未登录，请先登录。"}}) {
        SCOPED_TRACE(c.popup.toStdString());
        test::FakeNetwork::connected = c.connected;
        StateManager::studentId = c.pupil;
        tapSync();
        EXPECT_EQ(shownPopup(), c.popup);
        // Looks at the calls to any service, not just the two of the synchronisation.
        EXPECT_TRUE(peer.calls.empty());
        EXPECT_TRUE(button->touchable());
        PopupManager::close(*stage->top());
    }
}

// What the pupil sees when a step fails, and what stays behind: the first reply refused, or missing for 30 s;
// the upload refused, or missing for 30 s.
TEST_F(SyncRunTest, AFailedStepEndsWithItsPopupAndTheRecordsStillWaiting) {
    // `merged` tells whether the first reply was taken before the step failed. What was merged
    // stays on the device, so it decides both the lessons and the flags expected below.
    struct Case {
        const char* what;
        test::ScriptedPeer::Answer first, up;
        QString popup;
        bool merged;
    };
    // The last case is answered with error number 0 but no syncTime: without a time there is
    // nothing to stamp, so it ends like a refusal.
    const std::vector<Case> cases{
        {"first refused", {test::ScriptedPeer::reply(1)}, {}, "数据同步失败！", false},
        {"first silent", test::ScriptedPeer::Answer::silence(), {}, "同步超时，请确认网络畅通再试。", false},
        {"upload refused",
         {test::ScriptedPeer::reply(0, firstResults())},
         {test::ScriptedPeer::reply(1)},
         "数据同步失败！",
         true},
        {"upload silent",
         {test::ScriptedPeer::reply(0, firstResults())},
         test::ScriptedPeer::Answer::silence(),
         "同步超时，请确认网络畅通再试。",
         true},
        {"upload without a time",
         {test::ScriptedPeer::reply(0, firstResults())},
         {test::ScriptedPeer::reply(0)},
         "数据同步失败！",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that merged leaves lesson 31 behind, which would hide whether the next one
        // merges.
        DataManager::execute("DELETE FROM course_log WHERE courseId = 31");
        // Both flags start opposite to what a merge leaves: a run that fails before the merge
        // keeps them as set here, one that fails after it flips both.
        SyncFlags::isSynchronize = true;
        SyncFlags::syncState = false;
        script(c.first, c.up);
        tapSync();
        // Two waits, since the upload's time limit starts only when the upload leaves: 5 s bring
        // it out, and REPLY_TIMEOUT then runs its silence to the end. A silent first call has run
        // out by then as well.
        test::wait(5s);
        test::wait(SynchronizeRun::REPLY_TIMEOUT);
        EXPECT_EQ(shownPopup(), c.popup);
        EXPECT_EQ(courses(), c.merged ? (std::vector<qint64>{30, 31}) : (std::vector<qint64>{30}));
        // Lesson 30 was not stamped: it goes up again next time.
        EXPECT_EQ(CourseLogData::getCourseLog(30)->integer("syncTime"), 0);
        EXPECT_EQ(StateManager::syncTime, 0);
        EXPECT_EQ(SyncFlags::isSynchronize, !c.merged);
        EXPECT_EQ(SyncFlags::syncState, c.merged);
        EXPECT_EQ(button->rotation(), 0);
        EXPECT_TRUE(button->touchable());
        EXPECT_EQ(syncs, 0);
        EXPECT_FALSE(SynchronizeRun::running());
        PopupManager::close(*stage->top());
        test::settle();
    }
}

// A run that has timed out is over: a first reply arriving later must neither be merged nor lead
// to an upload.
TEST_F(SyncRunTest, AReplyAfterTheTimeOutChangesNothing) {
    script(test::ScriptedPeer::Answer::silence(), {});
    tapSync();
    test::wait(SynchronizeRun::REPLY_TIMEOUT);
    EXPECT_EQ(shownPopup(), "同步超时，请确认网络畅通再试。");
    // The late reply, as the bus would carry it.
    Messager::getInstance().dispatchEvent(
        ServiceEvent::SYNCHRONIZE_COMPLETE,
        ServiceEvent{ServiceEvent::SYNCHRONIZE_COMPLETE.name, test::ScriptedPeer::reply(0, firstResults())});
    // Twice the upload delay, so a run wrongly revived by the event would have sent its upload by
    // now.
    test::wait(10s);
    EXPECT_EQ(courses(), std::vector<qint64>{30});
    EXPECT_TRUE(peer.callsOf(UP).empty());
}

// The merge is all or nothing: lesson 31 and the pupil's gold are both missing after the failure.
TEST_F(SyncRunTest, AFailedMergeWritesNothingAndSaysSo) {
    script({test::ScriptedPeer::reply(0, firstResults())}, {});
    // The reply brings no unit rows, yet a missing unit table is enough to make the run fail.
    DataManager::execute("ALTER TABLE unit_log RENAME TO unit_log_gone");
    tapSync();
    EXPECT_EQ(shownPopup(), "数据同步失败！");
    EXPECT_EQ(courses(), std::vector<qint64>{30});
    EXPECT_EQ(StudentData::getStudent()->integer("goldCount"), 0);
    // Longer than the 5 s pause, so an upload that was merely delayed would show.
    test::wait(10s);
    EXPECT_TRUE(peer.callsOf(UP).empty());
    EXPECT_TRUE(button->touchable());
}

TEST_F(SyncRunTest, TheUserHeadersButtonStartsIt) {
    script({test::ScriptedPeer::reply(0)}, {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", STAMP}})});
    // The controller is a temporary, gone at the end of this line, while the run it started goes
    // on to its upload.
    UiController().synchronize(*button);
    test::wait(5s);
    EXPECT_EQ(shownPopup(), "数据同步成功！");
    EXPECT_EQ(peer.callsOf(UP).size(), 1u);
}

// A run belongs neither to the controller that started it nor to the screen with its button; it
// finishes and shows its popup after both are gone.
TEST_F(SyncRunTest, OutlivesItsScreenAndItsController) {
    script({test::ScriptedPeer::reply(0, firstResults())},
           {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", STAMP}})});
    // A controller of its own, so that it can be destroyed in mid-run while the fixture's one
    // makes the second tap.
    auto screenController = std::make_unique<ControllerBase>();
    screenController->synchronize(*button);
    test::settle();
    // A second tap while it runs starts nothing.
    controller.synchronize(*button);
    test::settle();
    EXPECT_EQ(peer.callsOf(FIRST).size(), 1u);

    // Both go during the pause, when the button is being turned. From here the run must not touch
    // the sprite, neither to turn it nor to make it touchable again.
    screenController.reset();
    button->dispose();
    button = nullptr;
    test::wait(5s);
    EXPECT_EQ(peer.callsOf(UP).size(), 1u);
    EXPECT_EQ(shownPopup(), "数据同步成功！");
    EXPECT_EQ(StateManager::syncTime, STAMP);
    EXPECT_FALSE(SynchronizeRun::running());
}

// The pupil records a sentence right after tapping the sync button: the score lands in the pause after the
// copy to upload was read, and the lesson's completion 1.5 s later. The server has the device's clock here.
TEST_F(SyncRunTest, ARowChangedInThePauseStaysUnsynchronisedAndGoesUpNextTime) {
    // Drops the fixture's lesson, so that the rows checked below come from practise() alone.
    DataManager::execute("DELETE FROM course_log");
    practise(70);
    // The starting point: exactly one row waiting in each table.
    ASSERT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{30}, {30}, {300}, {3}}));
    serveWithClockAhead(0s);

    tapSync();
    // The tap has settled, so the rows to upload were already read with score 70; this 88 reaches
    // the device's table only.
    PracticeLog::updateSentenceLog(30, 300, -1, 1, 88);
    test::wait(1500ms);
    // Lands 1.5 s into the pause. The full delay waited next ends at 6.5 s, past the upload at 5
    // s.
    practiseLesson(88);
    test::wait(SynchronizeRun::UPLOAD_DELAY);
    EXPECT_EQ(shownPopup(), "数据同步成功！");
    ASSERT_EQ(peer.callsOf(UP).size(), 1u);
    const AmfValue sent = peer.callsOf(UP)[0].argument["data"];
    // The upload holds the rows as they were at the tap: one recording, score 70. Stamping the
    // live rows on that basis would lose the 88 for the server.
    EXPECT_EQ(sent["sentenceLog"][0]["record"].toInt(0), 1);
    EXPECT_EQ(sent["sentenceLog"][0]["score"].toInt(0), 70);
    EXPECT_EQ(sent["courseLog"][0]["score"].toInt(0), 70);

    // What was written in the pause never went: every row of it waits still.
    EXPECT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{30}, {30}, {300}, {3}}));
    PopupManager::close(*stage->top());
    test::settle();
    const AmfValue next = synchroniseOnce();
    // One recording before the tap and one in the pause make 2, and the next upload carries that
    // total.
    EXPECT_EQ(next["sentenceLog"][0]["record"].toInt(0), 2);
    EXPECT_EQ(next["sentenceLog"][0]["score"].toInt(0), 88);
    EXPECT_EQ(next["courseLog"][0]["score"].toInt(0), 88);
    EXPECT_EQ(next["courseLogDay"][0]["record"].toInt(0), 2);
    EXPECT_EQ(next["unitLog"][0]["score"].toInt(0), 88);
    EXPECT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{}, {}, {}, {}}));
}

// The device's own mark never goes up: the rows travel with the columns the server knows.
TEST_F(SyncRunTest, TheUploadCarriesTheTablesColumnsWithoutTheDevicesMark) {
    DataManager::execute("DELETE FROM course_log");
    practise(70);
    serveWithClockAhead(0s);
    const AmfValue sent = synchroniseOnce();
    // One practice leaves one row in each table, so entry 0 of each list is the row to compare.
    for (const LogTable& table : logTables()) {
        SCOPED_TRACE(table.table.toStdString());
        ASSERT_EQ(sent[table.uploadList].items().size(), 1u);
        // Gathered in the order the object holds them and compared as a list, so the order of the
        // columns is checked along with their names.
        QStringList columns;
        for (const auto& [name, value] : sent[table.uploadList][0].object()->members())
            columns << name;
        QStringList expected = findTable(table.table)->columns;
        // `unsent` is the device's mark; the server must not receive it.
        expected.removeAll("unsent");
        EXPECT_EQ(columns, expected);
    }
}

// A tablet whose clock runs behind the server's (or ahead of it): the server stamps the rows with its own
// time, later than anything the device writes for hours, and the practice after it still goes up, also
// after the app has started again on the stored rows.
TEST_F(SyncRunTest, PracticeAfterASynchronisationGoesUpWhateverTheDevicesClock) {
    struct Case {
        const char* what;
        std::chrono::seconds serverAhead;
    };
    for (const Case& c : {Case{"the same clock", 0s}, Case{"three hours behind", 3h},
                          Case{"twenty days behind", 20 * 24h}, Case{"two hours ahead", -2h}}) {
        SCOPED_TRACE(c.what);
        DataManager::execute("DELETE FROM course_log");
        // Also removes sentence 301, which each case adds at its end, so that all cases start from
        // the same sentences.
        DataManager::execute("DELETE FROM sentence_log");
        practise(70);
        serveWithClockAhead(c.serverAhead);
        synchroniseOnce();
        // An exact comparison: it needs the clock to stand still between the upload's answer and
        // this line.
        EXPECT_EQ(StateManager::syncTime, getTimestamp() + c.serverAhead.count());
        EXPECT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{}, {}, {}, {}}));

        // Started again on the stored rows.
        DataManager::init();
        // A new start knows only the stored pupil, so the time in memory is taken from that row
        // again.
        StateManager::syncTime = StudentData::getStudent()->integer("syncTime");
        // With the server three hours ahead, the rows carry a stamp 10,800 s in the future and
        // this practice comes only 60 s later. Comparing the row's times would call it
        // synchronised; it must be found waiting all the same.
        test::wait(1min);
        practise(90);
        // Sentence 300 is a known row changed again and 301 a new one; both kinds have to go up.
        PracticeLog::updateSentenceLog(30, 301, 1);
        EXPECT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{30}, {30}, {300, 301}, {3}}));
        const AmfValue sent = synchroniseOnce();
        EXPECT_EQ(sent["courseLog"][0]["score"].toInt(0), 90);
        EXPECT_EQ(sent["sentenceLog"].items().size(), 2u);
        EXPECT_EQ(sent["unitLog"].items().size(), 1u);
        EXPECT_EQ(unsynchronised(), (std::vector<std::vector<qint64>>{{}, {}, {}, {}}));
    }
}

// A first reply whose lists cannot be read whole is refused: nothing is written and the synchronisation
// time stays, so that the server's rows come again. An entry without its id is left out.
TEST_F(SyncRunTest, AMalformedListIsRefusedAndAnEntryWithoutItsIdLeftOut) {
    // A sound entry, placed beside broken ones to show whether the rest of a reply is still taken.
    const AmfObject lesson31{{"curriculumId", 1},
                             {"bookId", 2},
                             {"unitId", 3},
                             {"courseId", 31},
                             {"createTime", qint64(1000)},
                             {"syncTime", qint64(2000)}};
    AmfArray named{lesson31};
    // An array that holds a numbered entry and a named one at once, which is not a plain list.
    named.named.set("extra", lesson31);
    struct Case {
        const char* what;
        AmfObject results;
        bool taken;
    };
    // One unreadable list refuses the whole reply, even when another list in it is sound. A null
    // list counts as absent. An entry whose id is missing or no number, or whose text is one
    // character past LONGEST_TEXT, is left out alone, and lesson 31 beside it still arrives.
    const std::vector<Case> cases{
        {"an entry that is no object", {{"course_log", AmfArray{lesson31, 5}}}, false},
        {"a list that is an object", {{"course_log", lesson31}}, false},
        {"a list with named entries", {{"course_log", named}}, false},
        {"a list that is a text", {{"course_log", AmfArray{lesson31}}, {"unit_log", "none"}}, false},
        {"a list of lists", {{"sentence_log", AmfArray{AmfArray{}}}}, false},
        {"remarks that are no list", {{"course_log", AmfArray{lesson31}}, {"remarks", 7}}, false},
        {"a null list", {{"course_log", AmfArray{lesson31}}, {"sentence_log", nullptr}}, true},
        {"entries without their id",
         {{"course_log",
           AmfArray{AmfObject{{"listen", 3}, {"createTime", qint64(1000)}, {"syncTime", qint64(2000)}},
                    AmfObject{{"courseId", "thirty"}, {"syncTime", qint64(2000)}}, lesson31}},
          {"remarks", AmfArray{AmfObject{{"remark", 2}}}}},
         true},
        {"an entry with a text past the bound",
         {{"course_log", AmfArray{AmfObject{{"courseId", 32},
                                            {"courseName", QString(AmfRows::LONGEST_TEXT + 1, 'a')},
                                            {"syncTime", qint64(2000)}},
                                  lesson31}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager::execute("DELETE FROM course_log");
        // Lesson 30 starts waiting again in each case, with lesson 31 gone.
        insertRows("course_log", {lesson(30, now(), 0)});
        StateManager::syncTime = 0;
        // The peer's calls add up over the cases, so a refusal is shown by this count staying the
        // same.
        const size_t uploads = peer.callsOf(UP).size();
        script({test::ScriptedPeer::reply(0, c.results)},
               {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", now()}})});
        tapSync();
        test::wait(SynchronizeRun::UPLOAD_DELAY);
        if (c.taken) {
            EXPECT_EQ(shownPopup(), "数据同步成功！");
            EXPECT_EQ(courses(), (std::vector<qint64>{30, 31}));
        } else {
            EXPECT_EQ(shownPopup(), "数据同步失败！");
            EXPECT_EQ(courses(), std::vector<qint64>{30});
            EXPECT_EQ(peer.callsOf(UP).size(), uploads);
            EXPECT_EQ(StateManager::syncTime, 0);
            // Lesson 30 is still waiting after the refusal.
            EXPECT_EQ(CourseLogData::getCourseLogListSync().size(), 1u);
        }
        EXPECT_TRUE(button->touchable());
        EXPECT_FALSE(SynchronizeRun::running());
        PopupManager::close(*stage->top());
        test::settle();
    }
}

// The upload reply's time is stamped into the rows and asked for as the start of the next changes: one that
// cannot be the server's clock in seconds is refused, and the rows wait to go up.
TEST_F(SyncRunTest, AnImplausibleSynchronisationTimeIsRefusedAndTheRowsKeepWaiting) {
    struct Case {
        const char* what;
        qint64 syncTime;
        bool taken;
    };
    // In seconds: 31,536,000.
    const qint64 year = 365 * 24 * 3600;
    // The limit ahead of the device's clock lies between the ten days accepted and the two years
    // refused. A time a day behind is accepted too, so the stamp need not be later than the
    // device's own time.
    const std::vector<Case> cases{
        {"in milliseconds", now() * 1000, false},
        {"fifty years ahead", now() + 50 * year, false},
        {"two years ahead", now() + 2 * year, false},
        {"negative", -now(), false},
        {"a fractional number", 0, false},
        {"a server clock ten days ahead", now() + 10 * 24 * 3600, true},
        {"a server clock a day behind", now() - 24 * 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager::execute("DELETE FROM course_log");
        insertRows("course_log", {lesson(30, now(), 0)});
        // An accepted case stamps the pupil's row, which would spoil the zero expected from a
        // refused one.
        DataManager::execute("UPDATE student SET syncTime = 0");
        StateManager::syncTime = 0;
        // Lowered first, so that a refused time can be seen to raise it.
        SyncFlags::syncState = false;
        // A syncTime of 0 in the table marks the fractional case: half a second is added to the
        // present, a believable time that is refused only for not being a whole number.
        const AmfValue time = c.syncTime == 0 ? AmfValue(double(now()) + 0.5) : AmfValue(c.syncTime);
        script({test::ScriptedPeer::reply(0)}, {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", time}})});
        tapSync();
        test::wait(SynchronizeRun::UPLOAD_DELAY);
        // A refused time leaves 0 in the row, in the pupil and in memory.
        const qint64 stamped = c.taken ? c.syncTime : 0;
        EXPECT_EQ(shownPopup(), c.taken ? "数据同步成功！" : "数据同步失败！");
        EXPECT_EQ(CourseLogData::getCourseLog(30)->integer("syncTime"), stamped);
        EXPECT_EQ(CourseLogData::getCourseLogListSync().size(), c.taken ? 0u : 1u);
        EXPECT_EQ(StateManager::syncTime, stamped);
        EXPECT_EQ(StudentData::getStudent()->integer("syncTime"), stamped);
        EXPECT_EQ(SyncFlags::syncState, !c.taken);
        PopupManager::close(*stage->top());
        test::settle();
    }
}

// A tablet whose clock was reset (its battery ran flat) counts from long ago: its clock bounds nothing, so
// the server's time is taken on the first synchronisation, and the rows are stamped. One that is no time in
// seconds of these years is refused all the same.
TEST_F(SyncRunTest, ADeviceClockResetToLongAgoBoundsNotTheServersTime) {
    // Read before the clock is moved, because now() gives the device's time from then on.
    const qint64 server = now();
    Clock::useVirtualTime(QDateTime({2000, 1, 1}, {8, 0}));
    struct Case {
        const char* what;
        qint64 syncTime;
        bool taken;
    };
    // The last time lies far more than two years ahead of the reset clock and is taken
    // nevertheless. Milliseconds and 5 s fail against limits that do not depend on the device's
    // clock.
    for (const Case& c : {Case{"in milliseconds", server * 1000, false}, Case{"before these years", 5, false},
                          Case{"the server's clock", server, true}}) {
        SCOPED_TRACE(c.what);
        DataManager::execute("DELETE FROM course_log");
        // The row bears the reset clock's time and is stamped like any other.
        insertRows("course_log", {lesson(30, getTimestamp(), 0)});
        DataManager::execute("UPDATE student SET syncTime = 0");
        StateManager::syncTime = 0;
        script({test::ScriptedPeer::reply(0)},
               {test::ScriptedPeer::reply(0, AmfObject{{"syncTime", AmfValue(c.syncTime)}})});
        tapSync();
        test::wait(SynchronizeRun::UPLOAD_DELAY);
        EXPECT_EQ(shownPopup(), c.taken ? "数据同步成功！" : "数据同步失败！");
        EXPECT_EQ(CourseLogData::getCourseLogListSync().size(), c.taken ? 0u : 1u);
        EXPECT_EQ(StudentData::getStudent()->integer("syncTime"), c.taken ? c.syncTime : 0);
        EXPECT_EQ(StateManager::syncTime, c.taken ? c.syncTime : 0);
        PopupManager::close(*stage->top());
        test::settle();
    }
}

} // namespace
} // namespace oralnest
