/*
 * Opens the three sample screens and checks their fixed content, scrolling and navigation. The
 * tests collect the blocks from the scrolled area by type, so they also see those outside the
 * visible part. Captions, badges and positions are then read from the blocks themselves, and
 * screenshots are taken along the way.
 */
#include "words_fixture.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "workbook/score_item.h"
#include "workbook/unit_paty18_screen.h"
#include "workbook/unit_paty22_screen.h"
#include "workbook/unit_paty23_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;

// The helpers are public because the count lambdas call blocks() through a WordsSampleTest
// reference; from a derived test class, protected access through the base type would not compile.
class WordsSampleTest : public WordsTest {
public:
    template <class Block>
    std::vector<Block*> blocks() const {
        // The blocks on the content area, also those scrolled out of sight.
        std::vector<Block*> found;
        const display::ScrollContainer& area = sample().area();
        // Looks at direct children of the area only; those of another type fail the cast and are
        // skipped.
        for (int i = 0; i < area.numChildren(); ++i)
            if (auto* block = dynamic_cast<Block*>(area.getChildAt(i)))
                found.push_back(block);
        return found;
    }
    SampleScreen& sample() const { return shownAs<SampleScreen>(); }
};

// The block type differs from screen to screen, so each case carries a function that counts its
// own type.
TEST_F(WordsSampleTest, EachSampleShowsItsBlocksOnceOnEveryVisit) {
    struct Case {
        QString screen;
        std::function<size_t(const WordsSampleTest&)> count;
        size_t blocks;
    };
    for (const Case& c :
         std::vector<Case>{{UnitPaty18Screen::NAME,
                            [](const WordsSampleTest& t) { return t.blocks<Exercise18Item>().size(); }, 5},
                           {UnitPaty22Screen::NAME,
                            [](const WordsSampleTest& t) { return t.blocks<Exercise22Item>().size(); }, 2},
                           {UnitPaty23Screen::NAME,
                            [](const WordsSampleTest& t) { return t.blocks<Exercise23Item>().size(); }, 1}}) {
        // The second visit would show double the number if a screen added its blocks again on
        // being reopened.
        for (int visit = 0; visit < 2; ++visit) {
            show(c.screen);
            EXPECT_EQ(shownScreen(), c.screen);
            EXPECT_TRUE(ui->find(SampleScreen::TITLE));
            EXPECT_EQ(c.count(*this), c.blocks) << c.screen.toStdString() << " visit " << visit;
            // Leaves the sample, so that the next show is a real return to it.
            show(PART_LIST);
        }
    }
}

TEST_F(WordsSampleTest, TheSummaryColoursScoresAndScrollsUpAndDown) {
    show(UnitPaty18Screen::NAME);
    EXPECT_TRUE(ui->find(UnitPaty18Screen::BAND));
    const std::vector<Exercise18Item*> shown = blocks<Exercise18Item>();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0]->meanText(), "84");
    // The mean of zeros is 0, which is written as dashes just as a single score of 0 is.
    EXPECT_EQ(shown[3]->meanText(), "--") << "a block of zeros";
    // The gap between the bottom of one block and the top of the next.
    EXPECT_EQ(shown[1]->y() - (shown[0]->y() + shown[0]->height()), 50);
    // Five blocks are taller than the area: a swipe up shows the last ones; sideways nothing moves.
    display::ScrollContainer& area = sample().area();
    // With nothing to scroll, the swipe below would say nothing about scrolling.
    ASSERT_GT(area.maxScrollY(), 0);
    ui->drag({320, 700}, {0, -400}, 300ms);
    pass(1500ms);
    // The finger moves 400, but the limit is set well below that, so the check does not depend on
    // the exact distance scrolled.
    EXPECT_GT(area.scrollY(), 100);
    EXPECT_EQ(area.scrollX(), 0);
    screenshot("words_sample_summary_scrolled");
}

TEST_F(WordsSampleTest, NextDoesNothingAndBackLeadsToTheScreenBefore) {
    for (const QString& screen : {UnitPaty18Screen::NAME, UnitPaty22Screen::NAME, UnitPaty23Screen::NAME}) {
        show(screen);
        // The button can be tapped on a sample but leads nowhere, so the same screen must still be
        // there after the wait.
        tap("下一题");
        pass(400ms);
        EXPECT_EQ(shownScreen(), screen);
        ui->tapAt({60, 45});
        pass(600ms);
        // Going back from a sample does not ask whether to leave and save the score.
        EXPECT_FALSE(ui->find("退出练习并保存成绩吗？"));
        EXPECT_EQ(shownScreen(), PART_LIST) << screen.toStdString();
    }
}

TEST_F(WordsSampleTest, TheOverviewCutsLongCaptionsAndShowsBadges) {
    show(UnitPaty22Screen::NAME);
    EXPECT_TRUE(ui->find("Part 1 Listen and say"));
    EXPECT_TRUE(ui->find("跟读句子 Read aloud"));
    QStringList cut, badges;
    // Captions and badges are direct children of a block, so one pass in child order collects
    // both; a caption counts as cut when it ends in three dots.
    for (Exercise22Item* block : blocks<Exercise22Item>())
        for (int i = 0; i < block->numChildren(); ++i) {
            if (auto* badge = dynamic_cast<ScoreItem*>(block->getChildAt(i)))
                badges << badge->text();
            if (const QString text = block->getChildAt(i)->shownText(); text.endsWith("..."))
                cut << text;
        }
    EXPECT_EQ(cut.size(), 2) << cut.join(" / ").toStdString();
    // A badge writes a score of 0 as "0", where the summary writes dashes.
    EXPECT_THAT(badges, testing::ElementsAre("92", "76", "55", "100", "80", "61", "0"));
    // Each row's caption and instruction end short of the row's badge.
    for (Exercise22Item* block : blocks<Exercise22Item>())
        for (int i = 0; i < block->numChildren(); ++i)
            if (auto* badge = dynamic_cast<ScoreItem*>(block->getChildAt(i)))
                for (int j = 0; j < block->numChildren(); ++j)
                    if (auto* text = dynamic_cast<display::TextField*>(block->getChildAt(j));
                        text && text->y() < badge->y() + badge->height() &&
                        text->y() + text->textHeight() > badge->y()) {
                        // The text and the badge overlap in height, which puts them in the same
                        // row; the right end of the text must then stay left of the badge.
                        EXPECT_LT(text->x() + text->textWidth(), badge->x()) << text->text().toStdString();
                    }
    screenshot("words_sample_overview");
}

TEST_F(WordsSampleTest, ThePassageNumbersItsBlanksAndDrawsTheLines) {
    show(UnitPaty23Screen::NAME);
    // The number brings two spaces on each side and the sentence adds its own, which makes three.
    // Before a full stop, as in the next check, only the two remain.
    EXPECT_TRUE(ui->findContaining("I am   1   years old."));
    EXPECT_TRUE(ui->findContaining("colour is   4  ."));
    EXPECT_TRUE(ui->find("作答："));
    EXPECT_TRUE(ui->find("正确答案："));
    screenshot("words_sample_passage");
}

TEST_F(WordsSampleTest, Screenshots) {
    show(UnitPaty18Screen::NAME);
    screenshot("words_sample_summary");
}

} // namespace
} // namespace oralnest::test
