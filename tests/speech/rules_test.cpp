/*
 * Checks on plain strings how a reference sentence is filtered, timed and turned into an engine
 * call, and how the engine's answer is classified, scored and coloured. Two helpers build most of
 * the answers as XML, and tables of cases feed them to the functions, printing the input or
 * reference when a case fails. Expected strings are compared whole, so one changed blank or tag is
 * enough to fail.
 */
#include "base/string_util.h"
#include "speech/scoring.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A final result as the engine writes it, with one `property` for each mark.
QString oneSentenceDone(const std::vector<int>& marks) {
    // Stays empty for no marks, which still yields an `<array>` element. A result that lacks the
    // element is a different case.
    QString array;
    for (int mark : marks)
        array += QString("<property><number>%1</number></property>").arg(mark);
    return "<invoke name=\"SpAnalyzeOneSentenceDone\"><arguments><number>0</number><array>" + array +
           "</array></arguments></invoke>";
}

// Renames the sentence result and puts the alternative, counted from 0, just before the array.
// With (1, {9}) the arguments are 0, 1 and an array holding one mark of 9.
QString multiChoiceDone(int alternative, const std::vector<int>& marks) {
    QString text = oneSentenceDone(marks);
    text.replace("SpAnalyzeOneSentenceDone", "SpMultiChoiceDone");
    return text.replace("<array>", QString("<number>%1</number><array>").arg(alternative));
}

TEST(StringUtil, FiltersPunctuationAndNarrowsBlanks) {
    struct Case {
        QString reference, filtered;
        int words;
    };
    // Words are what blanks separate after filtering, so "yes|no" counts as one. A text that
    // filters down to nothing still counts as one word.
    const Case cases[] = {
        {"Hello, Tom!", "Hello Tom", 2},
        {"Class 2? Yes, it is.", "Class 2 Yes it is", 5},
        {"(Hello)", "Hello", 1},
        {"?!", "", 1},
        {"a,  b,  c", "a b c", 3},
        {"I don't know.", "I don't know", 3},
        {"Say \"well-done\"; ok: yes|no", "Say well-done ok yes|no", 4},
        {"one\t\ttwo\nthree", "one two three", 3},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::filter(c.reference), c.filtered) << c.reference.toStdString();
        EXPECT_EQ(wordCount(c.reference), c.words) << c.reference.toStdString();
    }
}

TEST(StringUtil, TrimsTheGivenCharacterThenDeletesLineBreaksAndTabs) {
    EXPECT_EQ(StringUtil::trim("  a b  "), "a b");
    EXPECT_EQ(StringUtil::trim("--a-b--", "-x"), "a-b");
    // The ends are trimmed before the tabs go: the first blank falls, the tab behind it shields
    // the next one, and deleting the tabs leaves " a ". The other order would give "a".
    EXPECT_EQ(StringUtil::trim(" \t a \t"), " a ");
    EXPECT_EQ(StringUtil::trim("\ta\r\nb\t "), "ab");
    EXPECT_EQ(StringUtil::trim("   "), "");
}

TEST(ScoringRules, TimeLimitGrowsWithTheWordsUpToThirtySeconds) {
    // The limit is 5 seconds plus one for each word: 2 words give 7000 and 24 give 29000, while 40
    // would give 45000 and stop at 30000.
    const std::pair<QString, qint64> cases[] = {
        {"", 6000},
        {"Hello, Tom!", 7000},
        {"yes|no", 6000},
        {QString("word ").repeated(24), 29000},
        {QString("word ").repeated(25), 30000},
        {QString("word ").repeated(40), 30000},
    };
    for (const auto& [reference, limit] : cases)
        EXPECT_EQ(recordTimeLimit(reference).count(), limit) << reference.toStdString();
}

TEST(ScoringRules, BuildsTheCallStringOfASentenceOrAChoice) {
    // A bar selects the choice call, whose alternatives are filtered one by one and numbered from
    // 0. Filtering keeps & and <, so they have to be escaped for the XML.
    const std::pair<QString, QString> cases[] = {
        {"Hello, Tom!",
         R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number>)"
         R"(<string>Hello Tom</string></arguments></invoke>)"},
        {"Tom & <Ann>",
         R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number>)"
         R"(<string>Tom &amp; &lt;Ann&gt;</string></arguments></invoke>)"},
        {"Yes.|No!",
         R"(<invoke name="SpMultipleChoice" returntype="xml"><arguments><number>10</number><array>)"
         R"(<property id="0"><string>Yes</string></property>)"
         R"(<property id="1"><string>No</string></property></array></arguments></invoke>)"},
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(callString(reference), expected) << reference.toStdString();
}

TEST(ScoringRules, ClassifiesResultsWithScoringFirst) {
    EXPECT_EQ(classifyResult(""), ResultKind::Nothing);
    EXPECT_EQ(classifyResult("<invoke name=\"AudioRecordEnd\"/>"), ResultKind::Scoring);
    // Contains the signs of both kinds, so it passes only if scoring is looked for first.
    EXPECT_EQ(classifyResult("AudioRecordEnd SpAnalyzeOneSentenceDone array"), ResultKind::Scoring);
    EXPECT_EQ(classifyResult("<invoke name=\"AudioFailure\"/>"), ResultKind::Final);
    EXPECT_EQ(classifyResult(oneSentenceDone({5})), ResultKind::Final);
}

TEST(ScoringRules, ScoresTheMeanMarkTimesTen) {
    struct Case {
        QString result, reference;
        int score;
        // Tells an earned score of 0 from a result that gave no marks to score.
        bool hasMarks;
    };
    // The mean is cut, not rounded: 9, 9 and 8 give 260 / 3 = 86. Marks are held to 0..10 first,
    // so 14 and -3 count as 10 and 0 and give 50. A missing or unreadable number counts as 0 and
    // 8.9 as 8, hence 80 / 3 = 26. Broken XML, or an alternative outside the reference's list,
    // gives no marks at all.
    const Case cases[] = {
        {oneSentenceDone({7, 8, 9}), "a b c", 80, true},
        {oneSentenceDone({9, 9, 8}), "a b c", 86, true},
        {oneSentenceDone({5, 6}), "a b", 55, true},
        {oneSentenceDone({10, 10, 10}), "a b c", 100, true},
        {oneSentenceDone({}), "a", 0, true},
        {oneSentenceDone({14, -3}), "a b", 50, true},
        {"<invoke name=\"SpAnalyzeOneSentenceDone\"><arguments/></invoke>", "a", 0, false},
        {"<invoke name=\"AudioFailure\"/>", "a", 0, false},
        {oneSentenceDone({9}).chopped(4), "a", 0, false},
        {"<r name=\"SpAnalyzeOneSentenceDone\"><arguments><array><property/><property><number>x</number>"
         "</property><property><number>8.9</number></property></array></arguments></r>",
         "a b c", 26, true},
        {multiChoiceDone(1, {9}), "yes|no", 90, true},
        {multiChoiceDone(2, {9}), "yes|no", 0, false},
        {multiChoiceDone(-1, {9}), "yes|no", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getScore(c.result, c.reference), c.score) << c.result.toStdString();
        EXPECT_EQ(readResult(c.result, c.reference).hasMarks, c.hasMarks) << c.result.toStdString();
    }
    EXPECT_THAT(readResult(oneSentenceDone({14, -3, 7}), "a b c").marks, ElementsAre(10, 0, 7));
    EXPECT_EQ(readResult(multiChoiceDone(1, {9}), "yes|no").alternative, 1);
    EXPECT_THAT(readResult(oneSentenceDone({}), "a").marks, IsEmpty());
}

TEST(ScoringRules, ColoursEachWordByItsMark) {
    const auto green = [](const QString& piece) { return "<span class='green'>" + piece + "</span>"; };
    const auto blue = [](const QString& piece) { return "<span class='blue'>" + piece + "</span>"; };
    const auto red = [](const QString& piece) { return "<span class='red'>" + piece + "</span>"; };
    const auto font = [](const QString& html) { return "<span class='fontname'>" + html + "</span>"; };
    struct Case {
        QString result, reference, html;
    };
    // Marks of 8 and up are green, 6 and 7 blue, lower ones red. Punctuation standing alone is
    // dropped and uses up no mark, so in the first case 4 falls to "Tom". A word without a mark is
    // red, and a surplus mark adds nothing. Without usable marks or words the reference appears
    // uncoloured, with its markup escaped.
    const Case cases[] = {
        {oneSentenceDone({9, 4}), "Hello , Tom !", font(green("Hello ") + red("Tom "))},
        {oneSentenceDone({8, 7, 6, 5, 10}), "I, am Tom. OK",
         font(green("I,") + blue("am ") + blue("Tom. ") + red("OK ") + "")},
        {oneSentenceDone({10}), "Tom & <b>", font(green("Tom ") + red("&amp; ") + red("&lt;b&gt; "))},
        {multiChoiceDone(1, {3, 9}), "Yes, I do.|No, I don't.",
         font(red("No, ") + green("I ") + red("don't. "))},
        {oneSentenceDone({9}), " ! ", font(" ! ")},
        {"<invoke name=\"AudioFailure\"/>", "Hello <Tom>", font("Hello &lt;Tom&gt;")},
        {"<invoke name=\"SpAnalyzeOneSentenceDone\"/>", "Hello", font("Hello")},
        {multiChoiceDone(5, {9}), "yes|no", font("yes|no")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getColorSentence(c.result, c.reference), c.html) << c.reference.toStdString();
}

TEST(ScoringRules, OwnRecordingLengthAndEngineFile) {
    EXPECT_EQ(ownRecordingLength(96000).count(), 3000);
    // 32 units make a millisecond and the remainder is dropped: 44 / 32 gives 1.
    EXPECT_EQ(ownRecordingLength(44).count(), 1);
    EXPECT_EQ(ownRecordingLength(0).count(), 0);
    EXPECT_EQ(engineRecordingName("Apple iOS"), "__tmp.wav");
    EXPECT_EQ(engineRecordingName("Debian GNU/Linux 12"), "Parlora/temp/__tmp.wav");
}

} // namespace
} // namespace oralnest
