/*
 * Plays practice and synchronisation on two devices of one pupil and checks that both end with the
 * same records and that nothing is lost. One process takes both parts: `become()` switches to a
 * device's folder and state, `at()` sets the clock, and then the step practises or synchronises
 * against a real server. After a closing round the tables of both devices are read, compared as
 * text and held against what the scenario practised.
 */
#include "base/clock.h"
#include "base/messager.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "platform/system/settings.h"
#include "records/data_manager.h"
#include "records/practice_log.h"
#include "records/student_data.h"
#include "remote/service_event.h"
#include "remote/service_manager.h"
#include "server/local_server.h"
#include "shell/controller_base.h"
#include "shell/sync_run.h"
#include "support/environment.h"
#include "sync_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace oralnest {
namespace {

/// One practice: a lesson on a day of March 2026 at an hour, with its sentences played and recorded.
struct Practice {
    // Index into the fixture's `folders`: 0 or 1.
    int device;
    int day;
    // Also sets the score, which is 60 plus the hour.
    int hour;
    int courseId;
    // How often each sentence is played; it is recorded once whatever this number is.
    int listens;
};

/// A step of a scenario: a device practises, or synchronises (`practice.courseId` 0).
using Step = Practice;
// Lesson 0 marks the step as a synchronisation. The default hour, 18, lies after the practice
// hours of the scenarios, which run from 9 to 11.
constexpr Step sync(int device, int day, int hour = 18) {
    return {device, day, hour, 0, 0};
}

// The steps run in the order listed, which need not be the order of their dates.
struct Scenario {
    const char* what;
    std::vector<Step> steps;
};

/// Two devices of one pupil, each with its own data folder, against the local server in this process.
class TwoDevicesTest : public test::SyncTest {
protected:
    // All practice falls into one unit of one book, which is why a single unit row is expected at
    // the end.
    static constexpr int UNIT = 3, BOOK = 2, CURRICULUM = 1, SENTENCES = 2;

    void SetUp() override {
        SyncTest::SetUp();
        const QDir scratch = test::scratchDir();
        scratch.mkpath("share");
        server = std::make_unique<server::LocalServer>(server::ServerFolders{
            .data = QDir(scratch.filePath("server")), .share = QDir(scratch.filePath("share"))});
        QDir(scratch.filePath("server")).mkpath(".");
        // Port 0 lets the system choose a free one, so the address is known only after the start
        // and the settings are written after it.
        ASSERT_TRUE(server->start(0));
        Settings::setServer(server->address());
        pupil = registerPupil();
        // The test calls `SetUp()` again for each scenario, so the folders of the previous one
        // must go. `run` keeps counting: the first pass makes "device0-0" and "device1-1", the
        // second "device0-2" and "device1-3", and no device begins with old data.
        folders.clear();
        for (int device = 0; device < 2; ++device)
            folders.push_back(scratch.filePath(QString("device%1-%2").arg(device).arg(run++)));
    }

    // The app's side is taken down first, while the server it talks to still exists.
    void TearDown() override {
        SyncTest::TearDown();
        server.reset();
    }

    // Creates the account on the server and returns its id, which both devices then use. It waits
    // for the answer, because `become()` needs the id for its first student.
    int registerPupil() {
        std::optional<AmfValue> reply;
        // Listens before the request goes out, so the answer cannot be missed.
        Messager::getInstance().addEventListenerOnce(ServiceEvent::REGISTER_COMPLETE, owner,
                                                     [&](const ServiceEvent& event) { reply = event.data; });
        ServiceManager::registerStudent(QString("pupil%1").arg(run), "secret1");
        EXPECT_TRUE(test::waitUntil([&] { return reply.has_value(); }));
        return int(reply.value_or(AmfValue())["results"]["id"].toInt(0));
    }

    /// Makes `device` the one the app runs on: its data folder, and the state it restores at start.
    void become(int device) {
        // The folder has to change before the store is reset and the data loaded, or the device
        // would go on with the other one's records.
        Folders::setDataDir(folders[device]);
        KeyValueStore::reset();
        DataManager::init();
        // True only the first time a device is used; later its folder already holds the pupil.
        if (!StudentData::hasStudent()) {
            Student student;
            student.id = pupil;
            StudentData::addStudent(student);
        }
        // These are static and would carry over from the other device. The synchronisation time
        // comes from this device's own student record, so each device continues from its own last
        // exchange.
        StateManager::studentId = pupil;
        StateManager::syncTime = StudentData::getStudent()->integer("syncTime");
        StateManager::bestScore = 0;
        SyncFlags::isSynchronize = false;
        SyncFlags::syncState = false;
    }

    // The clock may also go back: in "the older practice synchronises last", device B practises on
    // day 3 and A then on day 2.
    static void at(int day, int hour) { Clock::useVirtualTime(QDateTime({2026, 3, day}, {hour, 0})); }

    // Leaves the log of one finished lesson: first the sentences one by one, then the lesson with
    // the same numbers in lists, one entry per sentence.
    void practise(const Practice& p) {
        std::vector<int> listens, records, scores;
        for (int sentence = 0; sentence < SENTENCES; ++sentence) {
            for (int i = 0; i < p.listens; ++i)
                PracticeLog::updateSentenceLog(p.courseId, p.courseId * 10 + sentence, 1);
            // Sentence ids are built from the lesson, so lesson 30 has 300 and 301 and shares none
            // with 31. The score follows the hour, 69 at nine and 71 at eleven, so practising a
            // lesson twice on one day leaves two different scores to merge.
            PracticeLog::updateSentenceLog(p.courseId, p.courseId * 10 + sentence, -1, 1, 60 + p.hour);
            listens.push_back(p.listens);
            records.push_back(1);
            scores.push_back(60 + p.hour);
        }
        PracticeLog::updateLessonLogs({.curriculumId = CURRICULUM,
                                       .bookId = BOOK,
                                       .unitId = UNIT,
                                       .courseId = p.courseId,
                                       .courseName = "Lesson",
                                       .coursePage = "4",
                                       .listens = listens,
                                       .records = records,
                                       .scores = scores,
                                       .lessonCount = 3});
    }

    void synchronise() {
        ControllerBase controller;
        controller.synchronize(*button);
        // Waiting here also keeps `controller` alive until the run has ended.
        ASSERT_TRUE(test::waitUntil([] { return !SynchronizeRun::running(); }, 40s));
        ASSERT_EQ(shownPopup(), "数据同步成功！");
        // Closed so that the next synchronisation is judged by its own popup and not by this one.
        PopupManager::close(*stage->top());
        test::settle();
    }

    void play(const Scenario& scenario) {
        for (const Step& step : scenario.steps) {
            // Done before each step, even when the device stays the same, so each step begins like
            // a fresh start of the app from what is stored.
            become(step.device);
            at(step.day, step.hour);
            if (step.courseId == 0)
                synchronise();
            else
                practise(step);
        }
    }

    /// A table as the pupil's records: each row without its synchronisation time and the device's mark of
    /// whether it still goes up, keyed by what pairs rows (the id, and for day rows the local day).
    using Records = std::map<QString, std::map<QString, QVariantMap>>;
    static Records records() {
        Records all;
        for (const LogTable& table : logTables()) {
            // Creates the entry even for a table without rows, so the lookups with `at()` in the
            // test find the table.
            auto& rows = all[table.table];
            for (const Row& row : tableRows(table.table)) {
                QVariantMap values = row.toObject();
                // Both values depend on when a device last synchronised, so they may differ
                // between devices that hold the same practice.
                values.remove("syncTime");
                values.remove("unsent");
                QString key = row.text(table.idField);
                if (table.perDay)
                    key +=
                        "@" +
                        QDateTime::fromSecsSinceEpoch(row.integer("createTime")).date().toString(Qt::ISODate);
                // A key that comes twice means that two rows were not merged. It is reported here
                // because the assignment below would hide it by keeping only the later row.
                EXPECT_FALSE(rows.contains(key))
                    << table.table.toStdString() << " doubles " << key.toStdString();
                rows[key] = values;
            }
        }
        return all;
    }

    /// The records as lines of text, for a readable difference.
    static std::string text(const Records& records) {
        // The maps are sorted by key, so equal records give equal lines whatever order the rows
        // were stored in.
        QStringList lines;
        for (const auto& [table, rows] : records)
            for (const auto& [key, row] : rows) {
                QStringList values;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    values << it.key() + "=" + it.value().toString();
                lines << table + " " + key + ": " + values.join(", ");
            }
        return lines.join("\n").toStdString();
    }

    std::unique_ptr<server::LocalServer> server;
    std::vector<QString> folders;
    int pupil = 0;
    Owner owner;
    // Static, so it goes on counting across fixtures and keeps the names of pupils and folders
    // from repeating.
    static inline int run = 0;
};

// The scenarios vary who practises and who synchronises first, including the same lesson on the
// same day on both devices.
TEST_F(TwoDevicesTest, EndWithTheSameRowsWhateverTheOrder) {
    constexpr int A = 0, B = 1;
    const std::vector<Scenario> scenarios{
        {"one after the other, on different days",
         {{A, 2, 9, 30, 1}, sync(A, 2), {B, 3, 9, 30, 2}, {B, 3, 10, 31, 1}, sync(B, 3), sync(A, 4)}},
        {"both practise before either synchronises",
         {{A, 2, 9, 30, 1}, {B, 3, 9, 30, 3}, {B, 3, 10, 31, 1}, sync(B, 4), sync(A, 4, 19)}},
        {"the older practice synchronises last",
         {{B, 3, 9, 30, 3}, {A, 2, 9, 30, 1}, sync(B, 3), sync(A, 3, 19)}},
        {"the same lesson on the same day on both",
         {{A, 2, 9, 30, 1}, {B, 2, 11, 30, 2}, sync(A, 2, 12), sync(B, 2, 13)}},
        {"practice between synchronisations over three days",
         {{A, 2, 9, 30, 1},
          sync(A, 2),
          {B, 3, 9, 31, 1},
          sync(B, 3),
          {A, 4, 9, 30, 2},
          {A, 4, 10, 31, 2},
          sync(A, 4),
          {B, 5, 9, 32, 1},
          sync(B, 5)}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        // Gives each scenario a new server, pupil and pair of folders. The calls stay paired with
        // the test framework's own: its `SetUp()` is ended here, and its `TearDown()` ends the
        // last one made here.
        TearDown();
        SetUp();
        play(scenario);
        // A last round, so that each device has heard of the other's last upload.
        for (const Step& step : {sync(A, 6, 18), sync(B, 6, 19), sync(A, 6, 20)}) {
            become(step.device);
            at(step.day, step.hour);
            synchronise();
        }
        become(A);
        // Reads the tables of whichever device is active, so `become()` has to come first.
        const Records a = records();
        become(B);
        const Records b = records();
        EXPECT_EQ(text(a), text(b)) << "pupil " << pupil;

        // Nothing lost: every lesson, sentence and lesson day practised on either device is there.
        std::set<QString> lessons, days;
        for (const Step& step : scenario.steps) {
            if (step.courseId == 0)
                continue;
            lessons.insert(QString::number(step.courseId));
            // Padded to two digits to match the keys of `records()`: lesson 30 on day 2 is
            // "30@2026-03-02". The sets merge repeats, so the same lesson on one day on both
            // devices counts once.
            days.insert(QString("%1@2026-03-%2").arg(step.courseId).arg(step.day, 2, 10, QChar('0')));
        }
        // Looking at A is enough, since B has just been compared with it.
        std::set<QString> heldLessons, heldDays;
        for (const auto& [key, row] : a.at("course_log"))
            heldLessons.insert(key);
        for (const auto& [key, row] : a.at("course_log_day"))
            heldDays.insert(key);
        EXPECT_EQ(heldLessons, lessons);
        EXPECT_EQ(heldDays, days);
        // Two sentences for each distinct lesson, however often it was practised: lessons 30 and
        // 31 give four rows.
        EXPECT_EQ(a.at("sentence_log").size(), lessons.size() * SENTENCES);
        EXPECT_EQ(a.at("unit_log").size(), 1u);
    }
}

} // namespace
} // namespace oralnest
