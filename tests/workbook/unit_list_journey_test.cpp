/*
 * Follows a pupil through the workbook in the running app: download a unit, open it, page through
 * its four parts, read the results and, after a restart, redo it. The first test leaves scores and
 * redo rows in the stored records and then restarts the app into the second test, which depends on
 * them. The helpers follow the same path: openUnitList, download, openUnit, then pageThroughPart,
 * which hands over to pageToResult. On the way, word bank pages are answered by taps and noted in
 * answered_, so that the results can be checked against what was really answered.
 */
#include "sample_unit_fixture.h"

#include "app/screens.h"
#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "shell/popup_progress_bar.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "workbook/banner.h"
#include "workbook/exercise_screen.h"
#include "workbook/exercise_word_bank.h"
#include "workbook/pager.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/redo.h"
#include "workbook/score_item.h"
#include "workbook/unit_result_screen.h"

#include <QCoreApplication>
#include <QThread>

#include <set>

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

constexpr int BOOK = 74, UNIT = 7451, PARTS = 4;

/// The whole app on the local server, with the first-grade book chosen, at the workbook unit list.
class WorkbookJourney : public testing::Test {
protected:
    // The unit is not unpacked here, unlike in SampleUnit, because the journey has to begin with a
    // locked unit and download it.
    explicit WorkbookJourney(oralnest::test::App::Options options = {}) : app_(options) {
        app_.waitUntilReady();
        test::SampleUnit::standInForMissingTypes();
        StateManager::bookId = BOOK;
        if (!UnitInfoData::getUnitInfo(UnitInfoData::ID))
            UnitInfoData::insetUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
    }

    oralnest::test::Ui& ui() { return app_.ui(); }
    template <class S>
    S* shown() const {
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }
    void tap(const display::Sprite& sprite) {
        ui().tap(sprite);
        ui().step(300ms);
    }
    void tap(const QString& text) {
        ui().tap(text);
        ui().step(300ms);
    }

    void openUnitList() {
        ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
        ASSERT_TRUE(app_.waitForScreen(PracticeQXScreen::NAME));
    }
    // Looks the row up again on each call, so it follows the list now on the screen. It needs the
    // unit list to be active and gives null when the unit is not in it.
    PracticeItem* unitRow() {
        for (PracticeItem* row : shown<PracticeQXScreen>()->rows())
            if (row->vo().id == UNIT)
                return row;
        return nullptr;
    }

    /// Taps the lock, "下载", and waits for the unit to unlock, noting each step of the bar.
    std::vector<int> download() {
        PracticeItem* row = unitRow();
        // ASSERT cannot be used in a function that returns a value, so a failed check is recorded
        // and an empty list is returned before the null row is used.
        EXPECT_TRUE(row && row->lock().visible());
        if (!row)
            return {};
        tap(*row);
        EXPECT_NE(ui().find(QStringLiteral("新内容需要下载，建议使用WIFI下载！")), nullptr);
        // The wait ends when the row's lock is hidden, so the same row object has to stay in the
        // list for the whole download.
        return oralnest::test::downloadWatchingTheBar(ui(), [row] { return !row->lock().visible(); });
    }

    void openUnit() {
        tap(*unitRow());
        ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
        // The screen arrives before its parts are loaded. Without this second wait, callers would
        // index into blocks that are not there yet.
        ASSERT_TRUE(oralnest::test::waitUntil(
            [&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
        ui().step(300ms);
    }

    /// Opens the part's first exercise and pages through every exercise of the part to the unit result:
    /// by "下一题" on the exercise screens there are, by the pager's own step past types not yet built.
    void pageThroughPart(int part) {
        // Call it with the part list active. The part number counts from zero, so 1 opens "Part
        // 2".
        PracticePartyScreen& list = *shown<PracticePartyScreen>();
        const PracticePartyItem& block = *list.blocks()[size_t(part)];
        ASSERT_FALSE(block.rows().empty());
        display::ScrollContainer& scroller = *dynamic_cast<display::ScrollContainer*>(block.parent());
        // Brings the top of the block into view so that its first row can be tapped. The last
        // blocks cannot reach the top, so the value is capped at the end of the scroll range.
        scroller.setScrollY(std::min(block.y(), scroller.maxScrollY()));
        ui().step(100ms);
        tap(*block.rows().front());
        pageToResult();
    }

    /// On a page of filling blanks or choosing words in order, taps the model words in their order.
    void answerWordBank() {
        auto* screen = shown<ExerciseScreen>();
        auto* page = screen ? dynamic_cast<WordBankPage*>(screen->currentPage()) : nullptr;
        // Other screens and question types are left unanswered without an error, since
        // pageToResult calls this on each page it meets.
        if (!page || !page->vo() || (page->vo()->type != "15" && page->vo()->type != "12"))
            return;
        // The model answer is stored as words joined by "|", and they are tapped in that order
        // because the order is part of the answer.
        for (const QString& word : page->vo()->record.split('|')) {
            // The same word may be shown in several places. The search keeps labels on the current
            // page whose parent has further children, and it runs anew for each word because a tap
            // can change the page.
            const auto labels = ui().findAll([&](const display::Sprite& s) {
                return s.shownText() == word && page->contains(&s) && s.parent() &&
                       s.parent()->numChildren() > 1;
            });
            // Stopping here leaves the question out of answered_, so a partly tapped answer is not
            // expected to score 100 later.
            if (labels.empty())
                return;
            tap(*labels.front());
        }
        answered_.insert(page->vo()->id);
    }

    void pageToResult() {
        // The limit of 60 steps stops a pager that never reaches the result, and the wait after
        // the loop then reports it. If the result is already showing, the loop does nothing, so
        // callers must have left it first.
        for (int step = 0; step < 60 && app_.screen() != UnitResultScreen::NAME; ++step) {
            const QString at = app_.screen();
            ASSERT_TRUE(app_.waitForScreen(at)) << at.toStdString();
            ui().step(200ms);
            answerWordBank();
            display::Sprite* next = ui().find(QStringLiteral("下一题"));
            ASSERT_NE(next, nullptr) << at.toStdString();
            tap(*next);
        }
        ASSERT_TRUE(app_.waitForScreen(UnitResultScreen::NAME));
        ui().step(300ms);
    }

    oralnest::test::App app_;
    /// The questions answered by taps.
    std::set<QString> answered_;
};

TEST_F(WorkbookJourney, APupilDownloadsAUnitPagesThroughItsPartsSeesTheResultsAndRedoesIt) {
    openUnitList();
    EXPECT_NE(ui().find(QStringLiteral("一年级上册")), nullptr) << "the book bar";
    const std::vector<int> progress = download();
    // At least two values show that the bar moved during the download and did not just appear
    // once.
    EXPECT_GE(progress.size(), 2u) << testing::PrintToString(progress);
    EXPECT_TRUE(QDir(PracticeQXCommand::unitFolder(unitRow()->vo())).exists("map.xml"));
    ui().screenshot("workbook-unit-list-640x920");

    openUnit();
    // The part count is stored when the unit opens. Redo compares the parts in the redo rows with
    // it, so without it the unit could not count as finished.
    EXPECT_EQ(UnitPatyData::getUnitPatyList(UNIT)->patyNum, PARTS);
    EXPECT_EQ(UnitInfo::patyIds, (QStringList{"74511", "74512", "74513", "74514"}));
    EXPECT_NE(ui().find(QStringLiteral("Part 2 Listen and choose")), nullptr);
    ui().screenshot("workbook-part-list-640x920");

    // Part 2: its exercises one after another, then its result.
    pageThroughPart(1);
    UnitResultScreen& result = *shown<UnitResultScreen>();
    ASSERT_EQ(result.blocks().size(), 3u);
    EXPECT_EQ(result.blocks()[2]->badges().size(), 1u) << "listen and number keeps one badge";
    for (UnitResultItem* block : result.blocks())
        EXPECT_TRUE(PatyData::getPaty(block->vo().id.toInt())) << block->vo().name.toStdString();
    // Just part 2 has reached its result, so the unit's redo rows name one part although they hold
    // several questions.
    EXPECT_EQ(Redo::partCount(RedoData::getRedoPatyList(UNIT)), 1);
    EXPECT_TRUE(UnitInfo::isAnswer);
    ui().screenshot("workbook-result-640x920");

    // "下一练习" goes on to part 3, whose result follows; then parts 4 and 1.
    tap(QStringLiteral("下一练习"));
    // Waits until the next part is chosen. If pageToResult started while the old result was still
    // showing, it would end at once and part 3 would not be paged.
    ASSERT_TRUE(oralnest::test::waitUntil([&] { return UnitInfo::patyId == "74513"; }));
    pageToResult();
    // Zero-based again: 3 is part 4 and 0 is part 1. Part 1 comes last, which is why the current
    // part is 74511 after the loop.
    for (const int part : {3, 0}) {
        ScreenManager::gotoScreen(PracticePartyScreen::NAME, AppScreens::classOf(PracticePartyScreen::NAME));
        ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
        ASSERT_TRUE(oralnest::test::waitUntil(
            [&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
        pageThroughPart(part);
        if (part == 3) {
            // The blanks filled and the words chosen by taps score 100 on the result.
            for (const QString& question : answered_)
                EXPECT_EQ(QuestionData::getQuestion(question.toInt())->score, 100) << question.toStdString();
            for (UnitResultItem* block : shown<UnitResultScreen>()->blocks()) {
                // The exercise score is a mean, so 100 can be expected just when both questions
                // were completed by taps. Otherwise the check is left out.
                if (block->vo().id == "745141" && answered_.contains("7451411") &&
                    answered_.contains("7451412")) {
                    EXPECT_EQ(block->scoreText(), "100");
                }
            }
            ui().screenshot("workbook-result-part-4-640x920");
        }
    }
    // All four parts are now named, which makes the unit finished. The restarted test relies on
    // this when it expects the redo question.
    EXPECT_EQ(Redo::partCount(RedoData::getRedoPatyList(UNIT)), PARTS);

    // After the last part, "下一练习" says the unit is done; "确定" leads to the part list.
    ASSERT_EQ(UnitInfo::patyId, "74511");
    // The next button decides from this id. Setting it to the last part brings up the end of the
    // unit without paging part 4 again.
    UnitInfo::patyId = "74514";
    tap(QStringLiteral("下一练习"));
    ASSERT_NE(ui().find(QStringLiteral("本单元全部完成，点击确定返回到目录")), nullptr);
    tap(QStringLiteral("确定"));
    ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));

    // The test is named without its DISABLED_ prefix. This call comes last because the restarted
    // app needs the records written above.
    EXPECT_TRUE(app_.restartInto("WorkbookJourney", "TheRestartedAppFindsTheScoresAndRedoesTheUnit"));
}

// An ordinary run skips it because of the DISABLED_ prefix. On its own it would fail, as it
// expects the unit downloaded and all its parts done.
TEST_F(WorkbookJourney, DISABLED_TheRestartedAppFindsTheScoresAndRedoesTheUnit) {
    openUnitList();
    ASSERT_NE(unitRow(), nullptr);
    EXPECT_FALSE(unitRow()->lock().visible()) << "downloaded before the restart";
    ASSERT_TRUE(Redo::isRedo(UNIT));

    // "取消" keeps everything and opens the unit in answer mode, with the stored scores on the rows.
    tap(*unitRow());
    // The question appears because the unit is finished, and the tap on the row opens the part
    // list just after it is answered.
    ASSERT_NE(ui().find(QStringLiteral("您确定重做此单元吗？")), nullptr);
    tap(QStringLiteral("取消"));
    ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
    ASSERT_TRUE(
        oralnest::test::waitUntil([&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
    EXPECT_TRUE(UnitInfo::isAnswer);
    // The second block's first row is exercise 745121, whose stored score was written when its
    // result was shown. Its badge must show that same number after the restart.
    const PracticePartyChildItem& choose = *shown<PracticePartyScreen>()->blocks()[1]->rows()[0];
    ASSERT_NE(choose.badge(), nullptr) << "the stored exercise score";
    EXPECT_EQ(choose.badge()->text().toInt(), PatyData::getPaty(745121)->score);
    // The fourth row of part 1 is not scored, so it has no badge even though its result has been
    // shown.
    EXPECT_EQ(shown<PracticePartyScreen>()->blocks()[0]->rows()[3]->badge(), nullptr) << "answer aloud";
    const ScoreItem* filled = shown<PracticePartyScreen>()->blocks()[3]->rows()[0]->badge();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->text().toInt(), PatyData::getPaty(745141)->score);

    // "重做" clears the unit's scores and redo rows and turns answer mode off.
    ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
    ASSERT_TRUE(app_.waitForScreen(PracticeQXScreen::NAME));
    tap(*unitRow());
    tap(QStringLiteral("重做"));
    ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
    EXPECT_FALSE(UnitInfo::isAnswer);
    EXPECT_TRUE(RedoData::getRedoPatyList(UNIT).empty());
    EXPECT_FALSE(PatyData::getPaty(745121));
    // With the redo rows gone the unit no longer counts as finished, so the next tap on it would
    // open it without asking.
    EXPECT_FALSE(Redo::isRedo(UNIT));
    ASSERT_TRUE(
        oralnest::test::waitUntil([&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
    // The row that had a badge before the redo now has none, which shows that the part list draws
    // from the cleared records.
    EXPECT_EQ(shown<PracticePartyScreen>()->blocks()[1]->rows()[0]->badge(), nullptr);
}

} // namespace
} // namespace oralnest::workbook
