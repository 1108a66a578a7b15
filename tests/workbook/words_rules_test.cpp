/*
 * Checks the scoring and text rules of the word exercises and samples as plain function calls,
 * without opening a screen. Most tests run a table of cases and print the input of a failing one.
 * The exercises differ in strictness: ticks and bank words must match the record exactly, while
 * word order forgives case and closing marks. The remaining tests cover how stored words find
 * their buttons again and how sentences, captions and scores are turned into what is shown.
 */
#include "workbook/exercise_word_bank.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty16_item.h"
#include "workbook/unit_paty17_item.h"
#include "workbook/unit_paty18_sample.h"
#include "workbook/unit_paty23_screen.h"
#include "workbook/unit_paty24_item.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

TEST(TickGridRules, TicksAreStoredRowByRowWhateverTheOrderOfTaps) {
    // Two rows of three columns, indexed as flags[row][column]; the tap in row 1 comes first, yet
    // "0_2" is listed before "1_0".
    TickFlags flags(2, std::vector<bool>(3, false));
    flags[1][0] = true;
    flags[0][2] = true;
    EXPECT_THAT(tickedCells(flags), ElementsAre("0_2", "1_0"));
    EXPECT_TRUE(tickedCells(TickFlags(2, std::vector<bool>(3, false))).isEmpty());
}

// An entry is "row_column", counted from 0. Anything that does not name a cell gives no value, so
// a damaged record cannot index outside the grid.
TEST(TickGridRules, StoredEntriesNameCellsOfTheGridOnly) {
    struct Case {
        const char* entry;
        std::optional<std::pair<int, int>> cell;
    };
    // With 2 rows and 3 columns "1_2" is the last cell, "2_0" is one row too far and "0_3" one
    // column too far.
    for (const Case& c : std::vector<Case>{{"0_0", std::pair(0, 0)},
                                           {"1_2", std::pair(1, 2)},
                                           {"2_0", std::nullopt},
                                           {"0_3", std::nullopt},
                                           {"-1_0", std::nullopt},
                                           {"1", std::nullopt},
                                           {"a_b", std::nullopt},
                                           {"1_1_1", std::nullopt},
                                           {"", std::nullopt}})
        EXPECT_EQ(tickedCell(c.entry, 2, 3), c.cell) << c.entry;
}

// There is no part score: a missing tick and an extra tick both give 0.
TEST(TickGridRules, OnlyTheExactModelAnswerScores) {
    struct Case {
        const char* record;
        QStringList cells;
        int score;
    };
    // Order counts as well: the record "1_1|0_0" does not match the same cells listed row by row,
    // so a record must be written in that order. An empty record with no ticks is a match and
    // scores 100.
    for (const Case& c : std::vector<Case>{{"0_0|1_1", {"0_0", "1_1"}, 100},
                                           {"0_0|1_1", {"0_0"}, 0},
                                           {"0_0|1_1", {"0_0", "1_1", "1_0"}, 0},
                                           {"1_1|0_0", {"0_0", "1_1"}, 0},
                                           {"0_0|1_1", {}, 0},
                                           {"", {}, 100}})
        EXPECT_EQ(tickScore(c.record, c.cells), c.score)
            << c.record << " " << c.cells.join('|').toStdString();
}

// Two lists come from one text: the shown words keep "apples." while the bank words hold "apples".
// Case and the question mark of "cat?" survive in both.
TEST(WordOrderRules, TheListIsShownAsWrittenAndStoredWithoutFullStops) {
    EXPECT_THAT(orderShownWords("like, apples., i"), ElementsAre("like", "apples.", "i"));
    EXPECT_THAT(orderBankWords("like, apples., i"), ElementsAre("like", "apples", "i"));
    EXPECT_THAT(orderBankWords("Is, it, a, cat?"), ElementsAre("Is", "it", "a", "cat?"));
    EXPECT_TRUE(orderBankWords("").isEmpty());
}

// Case and the closing mark are ignored but the order and number of words are not. A sentence
// without words, "" or ".", scores 0 even when nothing was chosen, unlike the empty tick record.
TEST(WordOrderRules, ComparesWithoutCaseMarksAndEmptyWords) {
    struct Case {
        const char* sentence;
        QStringList chosen;
        int score;
    };
    for (const Case& c : std::vector<Case>{
             {"I like apples.", {"i", "like", "apples"}, 100},
             {"I like apples.", {"like", "i", "apples"}, 0},
             {"I like apples.", {"i", "like"}, 0},
             // A list in natural case, with question and exclamation marks, scores when in order.
             {"I like apples.", {"I", "like", "apples"}, 100},
             {"Is it a cat?", {"Is", "it", "a", "cat?"}, 100},
             {"Is it a cat?", {"it", "Is", "a", "cat?"}, 0},
             {"Look at the kite!", {"Look", "at", "the", "kite!"}, 100},
             // Runs of blanks in the sentence make no empty words.
             {"I  have a   cat.", {"i", "have", "a", "cat"}, 100},
             // Commas stay on their words.
             {"Hello, Sam.", {"hello,", "sam"}, 100},
             {"Hello, Sam.", {"hello", "sam"}, 0},
             {"", {}, 0},
             {".", {}, 0},
         })
        EXPECT_EQ(wordOrderScore(c.sentence, c.chosen), c.score) << c.sentence;
}

// Stricter than word order: "An" does not pass for "an", and a third word after two right ones
// costs the whole score.
TEST(WordBankRules, FillBlanksAndChooseInOrderNeedTheExactWords) {
    struct Case {
        const char* record;
        QStringList chosen;
        int score;
    };
    for (const Case& c : std::vector<Case>{{"an|bananas", {"an", "bananas"}, 100},
                                           {"an|bananas", {"bananas", "an"}, 0},
                                           {"an|bananas", {"an", "bananas", "a"}, 0},
                                           {"an|bananas", {"An", "bananas"}, 0},
                                           {"an|bananas", {"an"}, 0}}) {
        EXPECT_EQ(exactWordsScore(c.record, c.chosen), c.score) << c.record;
    }
}

TEST(WordBankRules, ARepeatedWordTakesItsNextCopyInTheBank) {
    const auto restored =
        WordBankPage::restore({"the", "cat", "the", "dog", "bird"}, {"the", "the", "cat", "dog"});
    // There is one entry per bank word, giving its place among the chosen words. The first "the"
    // was chosen at 0 and the second at 1, "cat" at 2 and "dog" at 3; "bird" was not chosen and
    // has no place.
    EXPECT_THAT(restored, ElementsAre(0, 2, 1, 3, std::nullopt));
    EXPECT_THAT(WordBankPage::restore({"the", "the", "the"}, {"the", "the"}),
                ElementsAre(0, 1, std::nullopt));
}

TEST(FillBlanksRules, BlanksShowTheirWordsInOrder) {
    // Two blanks always make three parts, so the parts and the words can be joined alternately.
    EXPECT_THAT(sentenceParts("I have ___ apple and two ___."),
                ElementsAre("I have ", " apple and two ", "."));
    using Runs = std::vector<SentenceRun>;
    // The flag marks a filled-in word, which is padded with a blank on each side. With one word
    // for two blanks the second still shows its underscores.
    EXPECT_EQ(filledSentence("I have ___ apple and two ___.", {"an"}),
              (Runs{{"I have "}, {" an ", true}, {" apple and two "}, {"___"}, {"."}}));
    // A stored word missing from the bank leaves its blank; the answer key leaves out a blank without a word.
    EXPECT_EQ(filledSentence("___ and ___", {"", "a"}),
              (Runs{{""}, {"___"}, {" and "}, {" a ", true}, {""}}));
    EXPECT_EQ(filledSentence("___ and ___", {"a"}, true), (Runs{{""}, {" a ", true}, {" and "}, {""}}));
}

// The bands begin at 1, 60 and 80, and the cases sit on both sides of each border. A score of 0
// counts as no score and shows dashes.
TEST(SampleRules, ScoresAreColouredByBand) {
    struct Case {
        int score;
        unsigned colour;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, 0xDCDCDC, "--"},
                                           {1, 0xFD576F, "1"},
                                           {59, 0xFD576F, "59"},
                                           {60, 0xFF9935, "60"},
                                           {79, 0xFF9935, "79"},
                                           {80, 0x5ED0B9, "80"},
                                           {100, 0x5ED0B9, "100"}}) {
        EXPECT_EQ(sampleScoreColour(c.score), QColor(c.colour)) << c.score;
        EXPECT_EQ(sampleScoreText(c.score), c.text);
    }
    EXPECT_EQ(sampleMean({0, 0, 0}), 0);
    // An empty list gives 0 rather than a division by zero.
    EXPECT_EQ(sampleMean({}), 0);
    // The mean is rounded to the nearest whole number: (100 + 59) / 2 = 79.5 becomes 80, and 1.5
    // below becomes 2.
    EXPECT_EQ(sampleMean({100, 59}), 80);
    EXPECT_EQ(sampleMean({1, 2}), 2);
}

TEST(SampleRules, LongCaptionsAreCutToFitWithDots) {
    // Letters are 10 wide and full stops 3, so "..." takes 9.
    const auto measure = [](const QString& text) { return 10.0 * text.size() - 7.0 * text.count('.'); };
    EXPECT_EQ(cutToWidth("short", 100, measure), "short");
    // Ten letters are exactly 100 wide, and a text that just fits is left whole.
    EXPECT_EQ(cutToWidth("abcdefghij", 100, measure), "abcdefghij");
    // The shortest start too wide has 11 letters; 9 of them and "..." fit into 100, 10 do not.
    EXPECT_EQ(cutToWidth("abcdefghijkl", 100, measure), "abcdefghi...");
    // Twelve letters need 120. Ten with the dots take 109 and fit into 110, while eleven would
    // take 119.
    EXPECT_EQ(cutToWidth("abcdefghijkl", 110, measure), "abcdefghij...");
    // Nothing shorter fits together with the dots: the whole text shows.
    EXPECT_EQ(cutToWidth("abcdef", 5, measure), "abcdef");
}

// Each blank is replaced by its number, counted from 1 across line breaks, with two spaces on both
// sides. The line break stays in the run before the blank.
TEST(SampleRules, ThePassageNumbersItsBlanks) {
    using Runs = std::vector<SentenceRun>;
    EXPECT_EQ(numberedPassage("I am ____.\n____!"),
              (Runs{{"I am "}, {"  1  ", true}, {".\n"}, {"  2  ", true}, {"!"}}));
    // A passage without blanks stays a single unmarked run.
    EXPECT_EQ(numberedPassage("no blanks"), Runs{{"no blanks"}});
}

} // namespace
} // namespace oralnest::workbook
