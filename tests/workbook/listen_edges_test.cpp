/*
 * Alters the loaded sample course and then opens the listening exercises on it, to show that
 * empty, missing or surplus content leaves them usable. exercise() and question() give access to
 * the loaded objects themselves, so each change has to be made before the open() that builds pages
 * from it. After that the tests tap and turn pages as usual and look at the rows that were stored.
 */
#include "listen_fixture.h"

#include "platform/display/image.h"
#include "shell/tab_bar.h"
#include "workbook/banner.h"
#include "workbook/pager.h"
#include "workbook/unit_paty4_item.h"
#include "workbook/unit_paty4_screen.h"
#include "workbook/unit_paty5_screen.h"
#include "workbook/unit_paty6_screen.h"
#include "workbook/unit_paty7_item.h"
#include "workbook/unit_paty7_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;

// Each listening exercise of the sample unit and the screen that opens after it.
const std::vector<std::pair<QString, QString>> EXERCISES{{"745121", "UnitPaty7Screen"},
                                                         {"745122", "UnitPaty5Screen"},
                                                         {"745123", "UnitResultScreen"},
                                                         {"745131", "UnitPaty6Screen"},
                                                         {"745144", "UnitResultScreen"}};

using ListenEdgesTest = ListenTest;

TEST_F(ListenEdgesTest, AnExerciseWithoutQuestionsIsPagedPast) {
    for (const auto& [id, after] : EXERCISES) {
        // Names the exercise in a failure message, since the same checks run for each id of the
        // table.
        SCOPED_TRACE(id.toStdString());
        exercise(id)->childs.clear();
        ExerciseScreen& screen = open(id);
        EXPECT_TRUE(screen.pages().empty());
        // Every button of the bar finds nothing to do.
        for (display::Button* button : shownAs<ListenScreen>().audioBar().buttons())
            tap(*button);
        next();
        // With no page to turn, a single next() already leaves the exercise: 745121, for example,
        // goes straight to UnitPaty7Screen.
        EXPECT_EQ(shownScreen(), after);
        // The table is shared by all rounds of the loop, so one row written in an earlier round
        // would fail here too.
        EXPECT_TRUE(tableRows("question").empty());
    }
}

TEST_F(ListenEdgesTest, AMissingPictureLeavesItsPlaceEmptyAndTheOptionWorks) {
    // The bars separate the options, so there are still three, and only the first names a picture
    // that cannot be found.
    question("7451211")->answer = "missing.png|kite.png|teddy.png";
    open("745121");
    auto& page = dynamic_cast<UnitPaty4Item&>(*shown()->pages().at(0));
    ASSERT_EQ(page.options().size(), 3u);
    // The failed cast shows that the cover is a sprite of another kind. It still takes the tap
    // below, which is stored as record 0.
    EXPECT_FALSE(dynamic_cast<display::Image*>(page.options()[0]->cover()));
    EXPECT_TRUE(dynamic_cast<display::Image*>(page.options()[1]->cover()));
    tap(*page.options()[0]->cover());
    next();
    EXPECT_EQ(row("7451211")->integer("record"), 0);

    // The same for a picture named in the question: the numbering screen keeps its 20 buttons and
    // the judging page both of its judgements.
    question("7451231")->question = "missing.png";
    question("7451221")->question = "missing.png";
    open("745123");
    EXPECT_EQ(shownAs<UnitPaty5Screen>().command().buttons().size(), 20u);
    open("745122");
    EXPECT_EQ(dynamic_cast<UnitPaty7Item&>(*shown()->pages().at(0)).options().size(), 2u);
}

TEST_F(ListenEdgesTest, MoreOptionsThanLettersShowWithoutALetter) {
    question("7451213")->answer = "a1|b1|c1|d1|e1|f1|g1|h1";
    open("745121");
    next();
    next();
    auto& page = dynamic_cast<UnitPaty4Item&>(*shown()->currentPage());
    ASSERT_EQ(page.options().size(), 8u);
    tap(*page.options()[7]->cover());
    EXPECT_TRUE(page.options()[7]->marked());
    next();
    // The option is stored by its index, 7 for the last of eight, so it can be recorded without
    // having a letter.
    EXPECT_EQ(row("7451213")->integer("record"), 7);
    EXPECT_EQ(row("7451213")->integer("score"), 0);
}

TEST_F(ListenEdgesTest, AMatchOfMoreRowsThanLettersGradesWithoutTheExtraRow) {
    const PatyPtr match = exercise("745131");
    // Three rows on top of the sample's three make six rows and, with two pictures to a row, 12
    // pictures. The sixth row has the id 7451392 and the indexes 10 and 11.
    for (int extra = 0; extra < 3; ++extra)
        match->childs.push_back(
            std::make_shared<QuestionVO>(QuestionVO{.id = QString::number(7451390 + extra),
                                                    .question = "sun.png|moon.png",
                                                    .record = "F",
                                                    .type = "3"}));
    open("745131");
    auto& screen = shownAs<UnitPaty6Screen>();
    auto& page = dynamic_cast<UnitPaty6Item&>(*screen.pages().at(0));
    ASSERT_EQ(page.pictures().size(), 12u);
    tap(*page.pictures()[10]);
    tap(*page.pictures()[11]);
    // The line is drawn and counted as a pair all the same; only the row of its question is left
    // out at the turn.
    EXPECT_EQ(screen.command().drawnPairs().size(), 1u);
    next();
    EXPECT_FALSE(row("7451392")) << "a right picture past the fifth row has no letter to store";
}

} // namespace
} // namespace oralnest::test
