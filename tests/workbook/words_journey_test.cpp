/*
 * Plays the app from the part list through several exercises and checks what a learner ends up
 * with. The first test answers the writing part with one mistake, reads the scores off the unit
 * result, then taps the badge of the wrong sentence to see it corrected. The second ticks a grid,
 * leaves through the result and reopens it to find the ticks restored. Each step acts on the
 * screen that the step before it led to, so the order of calls is part of the test.
 */
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "part_list_journey.h"
#include "platform/display/scroll_container.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty15_screen.h"
#include "workbook/unit_paty16_item.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty24_screen.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

/// The whole app on the local server with the sample unit on the device: the writing part and the tick grid
/// done by taps and swipes, through the unit result and back in answer mode.
class WordsJourney : public PartListJourney {
protected:
    // A drag of 300 to the left, which pages forward; on the last page it leaves the exercise, as
    // the tick grid test shows.
    void swipeLeft() {
        ui().drag({500, 700}, {-300, 0});
        step();
    }
    /// Taps the word button of the page shown.
    void word(const QString& text) {
        // The search covers the whole interface, so a match must also lie inside the current page:
        // a word such as "I" is in both word-order sentences.
        ExercisePage* page = shown<ExerciseScreen>().currentPage();
        for (display::Sprite* label : ui().findAll(
                 [&](const display::Sprite& s) { return s.shownText() == text && page->contains(&s); }))
            return tap(*label);
        // Reached when no button matched; throwing stops the test here rather than letting later
        // steps run on a wrong page.
        throw std::runtime_error("no word " + text.toStdString());
    }
};

TEST_F(WordsJourney, ThroughTheWritingPartToItsResultAndBackInAnswerMode) {
    openRow(3, 0);
    arrive(UnitPaty16Screen::NAME);
    word("an");
    word("bananas");
    swipeLeft();
    word("Hello");
    word("Miss");
    next();

    arrive(UnitPaty24Screen::NAME);
    for (const char* each : {"green", "red", "blue"})
        word(each);
    swipeLeft();
    for (const char* each : {"dog", "bird", "cat"})
        word(each);
    next();

    arrive(UnitPaty17Screen::NAME);
    for (const char* each : {"I", "like", "apples."})
        word(each);
    next();
    for (const char* each : {"I", "have", "a", "cat."})
        word(each);
    next();

    arrive(UnitPaty25Screen::NAME);
    // Both pages are passed without an answer; the test checks no score for this exercise.
    next();
    next();
    arrive(QStringLiteral("UnitResultScreen"));
    auto& result = shown<UnitResultScreen>();
    // Stops the test before the blocks are indexed below.
    ASSERT_GE(result.blocks().size(), 3u);
    // The first sentence is right and the second wrong, so (100 + 0) / 2 = 50.
    EXPECT_EQ(result.blocks()[0]->vo().score, 50);
    EXPECT_EQ(result.blocks()[1]->vo().score, 100);
    EXPECT_EQ(result.blocks()[2]->vo().score, 100);
    ui().screenshot("words_journey_result");

    // The wrong sentence, reopened from its badge: answer mode with the sentence completed.
    tap(*result.blocks()[0]->badges().at(1));
    arrive(UnitPaty16Screen::NAME);
    EXPECT_TRUE(UnitInfo::isAnswer);
    auto& screen = shown<UnitPaty16Screen>();
    // Badge 1 is the second sentence, so the pager must open there and not on the first page.
    EXPECT_EQ(screen.pager().currentIndex(), 1);
    auto& page = dynamic_cast<Exercise16Item&>(*screen.currentPage());
    // The learner's own "Hello" stays in the sentence, while the right one appears separately as
    // the key.
    EXPECT_EQ(page.sentenceText(), " Hello  morning,  Miss  Green.");
    EXPECT_TRUE(page.answerKey());
    EXPECT_TRUE(ui().find(" Good  morning,  Miss  Green."));
}

TEST_F(WordsJourney, TheTickGridIsGradedAndFoundAgain) {
    openRow(2, 2);
    arrive(UnitPaty15Screen::NAME);
    auto* grid = dynamic_cast<Exercise15Item*>(shown<UnitPaty15Screen>().currentPage());
    ASSERT_TRUE(grid);
    // These four cells are the complete model answer; one fewer or one more would score 0.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {2, 1}})
        tap(*grid->cell(row, column));
    EXPECT_EQ(UnitResultCommand::getScore(7451331), 100);
    swipeLeft();
    arrive(QStringLiteral("UnitResultScreen"));

    ui().tapAt({40, 45});
    step();
    arrive(PracticePartyScreen::NAME);
    openRow(2, 2);
    arrive(UnitPaty15Screen::NAME);
    // Looked up again because the exercise has been left and reopened since the first lookup.
    grid = dynamic_cast<Exercise15Item*>(shown<UnitPaty15Screen>().currentPage());
    ASSERT_TRUE(grid);
    // No cell was tapped after reopening, so these ticks come from the stored answer.
    EXPECT_EQ(tickedCells(grid->flags()).join('|'), "0_0|1_1|2_0|2_1");
}

} // namespace
} // namespace oralnest::workbook
