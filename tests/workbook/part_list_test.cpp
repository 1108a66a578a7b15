/*
 * Opens the part list of a sample unit in the running app and checks what it draws, which scores
 * it shows and where a tapped row leads. Score rows go into the tables before openPartList(), so
 * the badges come from stored data; later changes arrive as messages through
 * UnitMessage::dispatch(). UnitInfo is static state, and the tests read it to see which exercise
 * was chosen and in which mode.
 */
#include "base/unit_message.h"
#include "content/unit_info.h"
#include "records/edition_data.h"
#include "sample_unit_fixture.h"
#include "shell/known_screens.h"
#include "shell/message.h"
#include "shell/screen_manager.h"
#include "shell/vistor_qx.h"
#include "support/waiting.h"
#include "workbook/practice_qx_command.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/score_item.h"
#include "workbook/unit_result_records.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

class PartList : public test::SampleUnit {
protected:
    // Both numbers count from 0, so row(1, 0) is exercise 745121. The part list must be showing
    // with its blocks built.
    const PracticePartyChildItem& row(int part, int exercise) {
        return *partList().blocks()[size_t(part)]->rows()[size_t(exercise)];
    }
    // No badge gives nullopt, which keeps it apart from a badge showing 0. Text that is not a
    // number would also read as 0.
    static std::optional<int> badge(const PracticePartyChildItem& row) {
        return row.badge() ? std::optional(row.badge()->text().toInt()) : std::nullopt;
    }
};

TEST_F(PartList, DrawsThePartsOneBelowTheOtherAndCountsThemOnce) {
    // Another unit's row is there first, so the count of 4 read for UNIT below has to come from
    // the right row.
    UnitPatyData::insetUnitPaty({.unitID = 9999, .patyNum = 2});
    openPartList();
    const auto& blocks = partList().blocks();
    ASSERT_EQ(blocks.size(), 4u);
    // A block is 60 + 10 high, plus 90 for a row and 10 between rows: five exercises give 70 + 450
    // + 40 = 560, three give 360 and four give 460. With the gap of 10 the blocks then start at
    // 10, 580, 950 and 1320.
    EXPECT_THAT(PracticePartyItem::heights,
                ElementsAre(60 + 10 + 5 * 90 + 4 * 10, 60 + 10 + 3 * 90 + 2 * 10, 60 + 10 + 3 * 90 + 2 * 10,
                            60 + 10 + 4 * 90 + 3 * 10));
    EXPECT_EQ(blocks[0]->y(), 10);
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i]->y(), blocks[i - 1]->y() + blocks[i - 1]->blockHeight() + 10);
    EXPECT_EQ(UnitInfo::patyIds, (QStringList{"74511", "74512", "74513", "74514"}));
    ASSERT_EQ(UnitInfo::unitPatyOBJ["74512"].size(), 3u);
    EXPECT_EQ(UnitInfo::unitPatyOBJ["74512"][0]->parentId, "74512");
    EXPECT_EQ(UnitPatyData::getUnitPatyList(test::SampleUnit::UNIT)->patyNum, 4);

    // Drawn again (the pager's change of exercise), nothing is written twice or changed.
    UnitMessage::changePatyChild();
    ui().step(100ms);
    EXPECT_EQ(partList().blocks().size(), 4u);
    EXPECT_EQ(PracticePartyItem::heights.size(), 4u);
    EXPECT_EQ(UnitPatyData::getUnitPatyList(test::SampleUnit::UNIT)->patyNum, 4);
}

TEST_F(PartList, ShowsTheStoredScoreElseTheMeanOfTheAnsweredQuestions) {
    PatyData::insetPaty({.id = 745121, .score = 0});            // listen and choose: stored 0 shows 0
    QuestionData::insetQuestion({.id = 7451221, .score = 100}); // judge: 100 and 50 of four questions
    QuestionData::insetQuestion({.id = 7451222, .score = 50});
    QuestionData::insetQuestion({.id = 7451231, .score = 0}); // number: only 0 scores show nothing
    PatyData::insetPaty({.id = 745114, .score = 90});         // answer aloud: never a badge
    PatyData::insetPaty({.id = 745144, .score = 100});        // listen only: never a badge
    openPartList();
    EXPECT_EQ(badge(row(1, 0)), 0);
    // The two unanswered questions count as 0: (100 + 50) / 4 = 37.5, shown as 38. A mean of just
    // the two answered ones would be 75.
    EXPECT_EQ(badge(row(1, 1)), 38);
    EXPECT_EQ(badge(row(1, 2)), std::nullopt);
    EXPECT_EQ(badge(row(0, 3)), std::nullopt);
    EXPECT_EQ(badge(row(3, 3)), std::nullopt);
    EXPECT_EQ(badge(row(2, 0)), std::nullopt);

    // The unit result's announcement moves a shown badge; a hidden one stays hidden.
    UnitMessage::dispatch().dispatchEvent(PATY_SCORE, UnitResultVO{.id = "745121", .score = 75});
    UnitMessage::dispatch().dispatchEvent(PATY_SCORE, UnitResultVO{.id = "745123", .score = 75});
    EXPECT_EQ(badge(row(1, 0)), 75);
    EXPECT_EQ(badge(row(1, 2)), std::nullopt);
}

TEST_F(PartList, OpensAnExerciseOnItsScreenInAnswerModeWhenItHasAScore) {
    PatyData::insetPaty({.id = 745122, .score = 50});
    openPartList();
    tapRow(row(1, 1));
    settle();
    EXPECT_EQ(app_.screen(), "UnitPaty7Screen");
    EXPECT_TRUE(UnitInfo::isAnswer);
    EXPECT_EQ(UnitInfo::patyId, "74512");
    EXPECT_EQ(UnitInfo::titleName, "听录音，判断对错 Listen and judge");
    EXPECT_EQ(UnitInfo::wherePaty, WhereState::GO);

    // The exercise opened next has no stored row, so isAnswer has to go back to false after the
    // first one set it.
    openPartList();
    tapRow(row(1, 0));
    settle();
    EXPECT_EQ(app_.screen(), "UnitPaty4Screen");
    EXPECT_FALSE(PatyData::getPaty(745121));
    EXPECT_EQ(UnitInfo::pVo, UnitInfo::unitPatyOBJ["74512"][0]);
    EXPECT_FALSE(UnitInfo::isAnswer);
}

TEST_F(PartList, AUnitThatCannotBeReadSaysSoAndTheBackAreaLeadsToTheUnitList) {
    // Losing one of the four part files makes the whole unit unreadable: no block is drawn for the
    // parts that remain.
    QFile::remove(QDir(PracticeQXCommand::unitFolder(unitRecord())).filePath("part_74513.xml"));
    PracticePartyScreen::vo = unitRecord();
    UnitInfo::unitID = UNIT;
    ScreenManager::gotoScreen(PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
    bool told = false;
    for (int i = 0; i < 50 && !told; ++i) {
        // Looks every 50 ms for up to 2.5 s and stops at the first sighting, so the message counts
        // even if it is gone later.
        ui().step(50ms);
        told = ui().find(PracticePartyScreen::UNREADABLE) != nullptr;
    }
    EXPECT_TRUE(told);
    ASSERT_TRUE(app_.waitForScreen(PracticePartyScreen::NAME));
    EXPECT_FALSE(VistorQX::loadingWindow->isShown());
    EXPECT_TRUE(partList().blocks().empty());
    ui().tapAt({50, 45});
    EXPECT_TRUE(app_.waitForScreen(PracticeQXScreen::NAME));
}

} // namespace
} // namespace oralnest::workbook
