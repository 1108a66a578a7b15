/*
 * Runs the unit result screen inside the whole app on the unpacked sample unit. A test opens the
 * part list first, which loads the unit into UnitInfo, then stores answers where it needs them and
 * shows the result of a chosen part. It then reads the screen's blocks and badges and compares
 * them with the stored scores, the redo rows and the shared UnitInfo state. The navigation tests
 * tap badges, the next button and the back area, and check which screen and exercise follow.
 */
#include "content/unit_info.h"
#include "platform/display/header.h"
#include "records/edition_data.h"
#include "sample_unit_fixture.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/waiting.h"
#include "workbook/pager.h"
#include "workbook/unit_result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

/// The unit result of a part of the sample unit, reached as the pager reaches it.
class UnitResult : public test::SampleUnit {
protected:
    // The part id must be set before the screen change, because the call itself does not say which
    // part to show. The ASSERT ends just this helper, not the test that called it.
    void showResult(const QString& part) {
        UnitInfo::patyId = part;
        ScreenManager::gotoScreen(UnitResultScreen::NAME);
        ASSERT_TRUE(app_.waitForScreen(UnitResultScreen::NAME));
        ui().step(300ms);
    }
    // Use it just while the result screen is active: shown() gives null for another screen, and
    // this dereferences it.
    UnitResultScreen& result() { return *shown<UnitResultScreen>(); }
    static QStringList labels(const UnitResultItem& block) {
        QStringList shown;
        for (const UnitResultChildItem* badge : block.badges())
            shown.append(badge->label());
        return shown;
    }
};

TEST_F(UnitResult, StoresEachExerciseScoreAndThePartsRedoRowsOnceEachTime) {
    openPartList();
    // Ids grow by a digit per level: unit 7451, part 74512, exercise 745121, question 7451211. The
    // answer is stored before the result is shown so that the score can include it.
    QuestionData::insetQuestion({.id = 7451211, .isRecord = 1, .score = 100});
    showResult("74512");
    ASSERT_EQ(result().blocks().size(), 3u);
    const UnitResultItem& choose = *result().blocks()[0];
    // The three unanswered questions show 0 and count in the mean: 100 over 4 is 25. The same
    // number must be on the screen and in the stored exercise record.
    EXPECT_THAT(labels(choose), ElementsAre("100", "0", "0", "0"));
    EXPECT_EQ(choose.scoreText(), "25");
    EXPECT_EQ(PatyData::getPaty(745121)->score, 25);
    EXPECT_EQ(labels(*result().blocks()[2]), (QStringList{"0"})) << "listen and number: one badge";
    const std::vector<RedoInfo> rows = RedoData::getRedoPatyList(UNIT);
    // Each of the three exercises adds four redo rows, one per question. Listen and number does so
    // too, although it shows a single badge.
    EXPECT_EQ(rows.size(), 4u + 4u + 4u);
    EXPECT_EQ(rows.front().patyID, 74512);
    EXPECT_TRUE(UnitInfo::isAnswer);
    EXPECT_TRUE(UnitInfo::reDo.contains(QString::number(UNIT)));

    // Shown again with a better answer: the latest score, no second row of anything.
    QuestionData::insetQuestion({.id = 7451212, .isRecord = 1, .score = 100});
    // Leaving for the part list first makes the next call a fresh entry to the result screen. Two
    // right answers of four then give 50.
    openPartList();
    showResult("74512");
    EXPECT_EQ(result().blocks()[0]->scoreText(), "50");
    EXPECT_EQ(PatyData::getPaty(745121)->score, 50);
    EXPECT_EQ(RedoData::getRedoPatyList(UNIT).size(), rows.size());
}

TEST_F(UnitResult, ItsBackAreaStepsBackSoThatTheBackKeyThenLeavesThePartList) {
    openPartList();
    // Read while the part list is open, so it names the screen that led there. The back key must
    // reach that screen at the end of the test.
    const QString beforeParts = ScreenManager::PAGE_UP.value_or("");
    ASSERT_FALSE(beforeParts.isEmpty());
    showResult("74512");
    // The search covers what the app displays, so the contains() check keeps out headers of other
    // screens.
    const auto headers = ui().findAll([&](const display::Sprite& s) {
        return dynamic_cast<const display::Header*>(&s) && result().contains(&s);
    });
    ASSERT_FALSE(headers.empty());
    tap(*static_cast<display::Header*>(headers.front())->leftItems().front());
    ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
    ui().step(500ms);
    // If the back area had counted as a step forward, this key would lead to the result screen
    // again instead of leaving the part list.
    ui().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(app_.waitForScreen(beforeParts)) << "on " << app_.screen().toStdString();
}

TEST_F(UnitResult, ShowsNoScoreForListenOnlyAndAnswerAloud) {
    openPartList();
    showResult("74514");
    const UnitResultItem& sing = *result().blocks()[3];
    // Type 13 is not scored: the text is empty and the badges show a dash, yet a 0 is still stored
    // for the exercise.
    EXPECT_EQ(sing.vo().type, 13);
    EXPECT_EQ(sing.scoreText(), "");
    EXPECT_THAT(labels(sing), testing::Each(QStringLiteral("-")));
    EXPECT_EQ(PatyData::getPaty(745144)->score, 0);
    ui().screenshot("workbook-result-part-4-640x920");
}

TEST_F(UnitResult, ABadgeReopensItsQuestionAndNextGoesOnToTheNextPartOrEnds) {
    openPartList();
    showResult("74512");
    // Second exercise, third badge. Both positions count from zero, so backOrder must be 2 and pVo
    // must be the object at index 1 of the part's exercises.
    tap(*result().blocks()[1]->badges()[2]);
    ASSERT_TRUE(app_.waitForScreen("UnitPaty7Screen"));
    EXPECT_EQ(UnitInfo::wherePaty, WhereState::RESULT);
    EXPECT_EQ(UnitInfo::backOrder, 2);
    EXPECT_EQ(UnitInfo::pVo, UnitInfo::unitPatyOBJ["74512"][1]);
    EXPECT_TRUE(UnitInfo::isAnswer);

    showResult("74513");
    tap(QStringLiteral("下一练习"));
    ASSERT_TRUE(app_.waitForScreen("UnitPaty16Screen"));
    EXPECT_EQ(UnitInfo::patyId, "74514");
    EXPECT_EQ(UnitInfo::wherePaty, WhereState::GO);
    EXPECT_FALSE(UnitInfo::isAnswer) << "the next part's first exercise has no score yet";

    // There is no part after 74514, so the next button asks instead of moving on. Cancelling must
    // allow the button again, or the second tap below would do nothing.
    showResult("74514");
    tap(QStringLiteral("下一练习"));
    ASSERT_NE(ui().find(QStringLiteral("本单元全部完成，点击确定返回到目录")), nullptr);
    tap(QStringLiteral("取消"));
    EXPECT_TRUE(KnownScreens::resultNextAllowed);
    tap(QStringLiteral("下一练习"));
    tap(QStringLiteral("确定"));
    EXPECT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
}

TEST_F(UnitResult, NextSkipsAPartWithoutExercises) {
    openPartList();
    // Index 2 lies between 74512 and 74513. The list is changed after the part list has loaded,
    // and the inserted part gets an empty exercise list so that the next button has something to
    // skip.
    UnitInfo::patyIds.insert(2, QStringLiteral("999"));
    UnitInfo::unitPatyOBJ["999"] = {};
    showResult("74512");
    tap(QStringLiteral("下一练习"));
    ASSERT_TRUE(app_.waitForScreen("UnitPaty6Screen"));
    EXPECT_EQ(UnitInfo::patyId, "74513");
    EXPECT_EQ(UnitInfo::pVo, UnitInfo::unitPatyOBJ["74513"].front());
}

TEST_F(UnitResult, TheBackAreaLeadsToThePartList) {
    openPartList();
    showResult("74511");
    // Taps a point on the screen rather than a sprite, so the test covers the area that reacts to
    // touch.
    ui().tapAt({50, 45});
    EXPECT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
}

} // namespace
} // namespace oralnest::workbook
