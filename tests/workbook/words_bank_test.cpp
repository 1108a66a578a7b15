/*
 * Exercises the word-bank pages of the workbook (fill the blanks, choose in order, word order)
 * and, in two tests, the tick page beside them. A test opens an exercise, taps words or stores a
 * row itself, then compares the row's record1 and score with the text on the page. Words are
 * stored joined by '|' and score 100 or 0 against the question's model. Reopening shows again what
 * the stored row holds, and the static UnitInfo::isAnswer, set before opening, decides whether the
 * model answer may appear.
 */
#include "words_fixture.h"

#include "content/unit_info.h"
#include "platform/display/text_field.h"
#include "platform/system/audio_length.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"
#include "workbook/play_item.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty16_item.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_item.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty24_item.h"
#include "workbook/unit_paty24_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using namespace workbook;
using testing::ElementsAre;

const QString APPLES = QStringLiteral("7451411"), MORNING = QStringLiteral("7451412"),
              COLOURS = QStringLiteral("7451421"), PETS = QStringLiteral("7451422"),
              LIKE = QStringLiteral("7451431"), CAT = QStringLiteral("7451432");

class WordsBankTest : public WordsTest {
protected:
    // Tells a missing row, "(none)", from a row with an empty record, which redo leaves behind;
    // score() uses -1 to the same end.
    QString stored(const QString& id) const {
        return row(id) ? row(id)->text("record1") : QStringLiteral("(none)");
    }
    int score(const QString& id) const { return row(id) ? int(row(id)->integer("score")) : -1; }
    WordBankPage& bankPage(int index) const { return page<WordBankPage>(index); }
    ExerciseScreen& screen() const { return shownAs<ExerciseScreen>(); }
    void tapWords(const QStringList& words) {
        for (const QString& word : words)
            tapWord(word);
    }
    // Goes by way of the part list, so the exercise is left and opened again and shows what the
    // row holds rather than what was tapped.
    void reopen(const QString& exerciseId) {
        show(PART_LIST);
        open(exerciseId);
    }
};

// The ring must follow the length read from the mp3 itself. For an audio of 2 s the steps are 100
// ms in the tap, 900 ms to the middle, then 1100 ms, which ends 100 ms after the audio.
TEST_F(WordsBankTest, ThePlayButtonOfEachTypeFillsItsRingOverTheAudiosLength) {
    for (const QString& id : {TICK, FILL, CHOOSE, ORDER}) {
        SCOPED_TRACE(id.toStdString());
        open(id);
        // The one play button that shows: the bottom bar's.
        const std::vector<PlayItem*> buttons = ui->all<PlayItem>();
        ASSERT_EQ(buttons.size(), 1u);
        PlayItem* button = buttons.front();
        EXPECT_EQ(button->shownPicture(), TextureManager::MIG);
        EXPECT_EQ(button->ring().shownIndex(), -1);
        const QString mp3 = screen().currentPage()->vo()->mp3;
        const std::optional<Millis> length = mp3Length(ModelAudio::pathOf(mp3));
        ASSERT_TRUE(length && *length > 1s) << mp3.toStdString();

        tap("题目录音 "); // lets 100 ms pass
        EXPECT_EQ(button->shownPicture(), TextureManager::PAUSE);
        EXPECT_TRUE(button->ring().running());
        pass(*length / 2 - 100ms);
        EXPECT_NEAR(button->ring().shownIndex(), TextureManager::PROGRESS_RING_FRAMES / 2, 3)
            << "half the audio, half the ring";
        pass(*length / 2 + 100ms);
        EXPECT_FALSE(screen().audio().playing());
        EXPECT_EQ(button->ring().shownIndex(), -1) << "the button is idle again";
        EXPECT_EQ(button->shownPicture(), TextureManager::MIG);
    }
}

// The exercise's page, not the question's type, must pick the grading: four types times four
// exercises make 16 rounds, in which the right answer scores 100 whatever the type says.
TEST_F(WordsBankTest, EachPageGradesByItsOwnRuleWhateverTypeItsQuestionNames) {
    const auto tick = [this](int row, int column) { tap(*page<Exercise15Item>(0).cell(row, column)); };
    struct Case {
        QString exercise, question;
        std::function<void()> answerRightly;
    };
    const std::vector<Case> cases{
        {TICK, "7451331",
         [&] {
             for (const auto& [row, column] : {std::pair{0, 0}, {1, 1}, {2, 0}, {2, 1}})
                 tick(row, column);
         }},
        {FILL, APPLES,
         [this] {
             tapWords({"an", "bananas"});
         }},
        {CHOOSE, COLOURS,
         [this] {
             tapWords({"green", "red", "blue"});
         }},
        {ORDER, LIKE,
         [this] {
             tapWords({"I", "like", "apples."});
         }},
    };
    // No type at all, listen and choose's, the listen-only type's, and another word page's.
    for (const QString& type : {QString(), QStringLiteral("7"), QStringLiteral("13"), QStringLiteral("15")})
        for (const Case& c : cases) {
            SCOPED_TRACE((c.exercise + " with type \"" + type + "\"").toStdString());
            question(c.question)->type = type;
            // The round before left answer mode on and its answers in the row; the mode is put
            // back here, and redo empties the row before the answer is entered again.
            UnitInfo::isAnswer = false;
            open(c.exercise);
            tap("重做");
            c.answerRightly();
            EXPECT_EQ(score(c.question), 100);
            // The right answer, found again in answer mode, shows no key.
            UnitInfo::isAnswer = true;
            reopen(c.exercise);
            if (auto* bank = dynamic_cast<WordBankPage*>(screen().pages().at(0)))
                EXPECT_EQ(bank->answerKey(), nullptr);
            else
                EXPECT_EQ(ui->find(QStringLiteral("正确答案：")), nullptr);
        }
}

// A filled word is shown with a space on either side, hence the double spaces. The score has no
// middle value here: "an" gives 0, "an|bananas" 100, and a third word takes it back to 0 though
// the sentence looks the same.
TEST_F(WordsBankTest, FillBlanksFillsTheNextBlankAtEachTap) {
    open(FILL);
    EXPECT_EQ(shownScreen(), UnitPaty16Screen::NAME);
    EXPECT_EQ(screen().banner().counterText(), "1/2");
    auto& fill = page<Exercise16Item>(0);
    EXPECT_EQ(fill.sentenceText(), "I have ___ apple and two ___.");
    tapWord("an");
    EXPECT_EQ(fill.sentenceText(), "I have  an  apple and two ___.");
    EXPECT_EQ(stored(APPLES), "an");
    EXPECT_EQ(score(APPLES), 0);
    tapWord("bananas");
    EXPECT_EQ(fill.sentenceText(), "I have  an  apple and two  bananas .");
    // The filled words read in the sentence's colour, as the rest of it does.
    ASSERT_TRUE(fill.sentence());
    // Counts the text pieces compared, since a loop that found none would pass unnoticed.
    int pieces = 0;
    for (int i = 0; i < fill.sentence()->numChildren(); ++i)
        if (auto* piece = dynamic_cast<const display::TextField*>(fill.sentence()->getChildAt(i))) {
            ++pieces;
            EXPECT_EQ(piece->format().color, QColor(0x333333)) << piece->text().toStdString();
        }
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(stored(APPLES), "an|bananas");
    EXPECT_EQ(score(APPLES), 100);
    EXPECT_EQ(row(APPLES)->integer("isRecord"), 1);
    // A third word is stored beyond the blanks and shows nowhere; a word chosen already adds nothing.
    tapWord("a");
    EXPECT_EQ(stored(APPLES), "an|bananas|a");
    EXPECT_EQ(score(APPLES), 0);
    EXPECT_EQ(fill.sentenceText(), "I have  an  apple and two  bananas .");
    tapWord("an");
    EXPECT_EQ(stored(APPLES), "an|bananas|a");
}

// The comma belongs to the display; the row joins the same words with '|'. An extra word after a
// right answer is stored as well and drops the score from 100 to 0.
TEST_F(WordsBankTest, ChooseInOrderWritesTheWordsWithCommas) {
    open(CHOOSE);
    EXPECT_EQ(shownScreen(), UnitPaty24Screen::NAME);
    auto& choose = page<Exercise24Item>(0);
    for (const char* word : {"green", "red", "blue"})
        tapWord(word);
    EXPECT_EQ(choose.writtenText(), "green, red, blue");
    EXPECT_EQ(stored(COLOURS), "green|red|blue");
    EXPECT_EQ(score(COLOURS), 100);
    tapWord("yellow");
    EXPECT_EQ(stored(COLOURS), "green|red|blue|yellow");
    EXPECT_EQ(score(COLOURS), 0);
}

TEST_F(WordsBankTest, WordOrderStoresWordsWithoutFullStopsAndShowsThemAsWritten) {
    open(ORDER);
    EXPECT_EQ(shownScreen(), UnitPaty17Screen::NAME);
    auto& order = page<Exercise17Item>(0);
    tapWord("like");
    tapWord("I");
    EXPECT_EQ(stored(LIKE), "like|I");
    EXPECT_EQ(score(LIKE), 0);
    show(PART_LIST);
    open(ORDER);
    // The row still holds "like|I" after reopening; without redo the right order could not be
    // entered from the start.
    tap("重做");
    tapWord("I");
    tapWord("like");
    tapWord("apples.");
    EXPECT_EQ(page<Exercise17Item>(0).writtenText(), " I like apples. ");
    EXPECT_EQ(stored(LIKE), "I|like|apples");
    EXPECT_EQ(score(LIKE), 100);
    (void)order;
}

// Letter case and the marks ? and ! stay in the stored words, while the full stop is dropped. The
// third case taps the words of the second in another order, "it|Is|a|cat?", and scores 0.
TEST_F(WordsBankTest, WordOrderInNaturalCaseWithMarksScoresWhenInOrder) {
    struct Case {
        const char* list;
        const char* sentence;
        QStringList taps;
        const char* stored;
        int score;
    };
    for (const Case& c : std::vector<Case>{
             {"like, apples., I", "I like apples.", {"I", "like", "apples."}, "I|like|apples", 100},
             {"it, a, Is, cat?", "Is it a cat?", {"Is", "it", "a", "cat?"}, "Is|it|a|cat?", 100},
             {"it, a, Is, cat?", "Is it a cat?", {"it", "Is", "a", "cat?"}, "it|Is|a|cat?", 0},
             {"the, Look, kite!, at",
              "Look at the kite!",
              {"Look", "at", "the", "kite!"},
              "Look|at|the|kite!",
              100},
         }) {
        // For word order the question text is the comma-separated bank and the record is the
        // sentence to reach.
        question(LIKE)->question = c.list;
        question(LIKE)->record = c.sentence;
        reopen(ORDER);
        tap("重做");
        for (const QString& word : c.taps)
            tapWord(word);
        EXPECT_EQ(stored(LIKE), c.stored) << c.list;
        EXPECT_EQ(score(LIKE), c.score) << c.list;
    }
}

// Stored words are matched to places in the bank, and a place once taken is not used again:
// "the|the" against the bank "the|a|the" gives 0 and 2, not 0 twice.
TEST_F(WordsBankTest, AStoredAnswerWithARepeatedWordComesBackOnEachCopy) {
    struct Case {
        QString exercise, id;
        std::function<void(QuestionVO&)> bank;
        QString stored;
        std::vector<int> chosen;
    };
    const std::vector<Case> cases{
        {FILL,
         APPLES,
         [](QuestionVO& q) {
             q.question = "___ cat and ___ dog";
             q.answer = "the|a|the";
             q.record = "the|the";
         },
         "the|the",
         {0, 2}},
        {CHOOSE,
         COLOURS,
         [](QuestionVO& q) {
             q.answer = "red|blue|red|green";
             q.record = "red|red|green";
         },
         "red|red|green",
         {0, 2, 3}},
        {ORDER,
         LIKE,
         [](QuestionVO& q) {
             // The last word is "is." in the bank and "is" in the row, so the match must overlook
             // the full stop; the second "is" then lands on index 3.
             q.question = "that, is, that, is.";
             q.record = "That is that is.";
         },
         "that|is|that|is",
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        c.bank(*question(c.id));
        storeRow(c.id, 0, c.stored);
        reopen(c.exercise);
        EXPECT_EQ(bankPage(0).chosen(), c.chosen) << c.exercise.toStdString();
        EXPECT_EQ(bankPage(0).chosenWords().join('|'), c.stored);
    }
    EXPECT_EQ(page<Exercise17Item>(0).writtenText(), " that is that is. ");
}

// An unknown word keeps its place among the blanks: "pear" leaves the first one empty and
// "bananas" stays in the second. In the written list it is left out, and no gap or extra comma
// stands for it.
TEST_F(WordsBankTest, AStoredWordMissingFromTheBankShowsNothing) {
    storeRow(APPLES, 0, "pear|bananas");
    open(FILL);
    EXPECT_EQ(page<Exercise16Item>(0).sentenceText(), "I have ___ apple and two  bananas .");
    storeRow(COLOURS, 0, "green|purple|blue");
    reopen(CHOOSE);
    EXPECT_EQ(page<Exercise24Item>(0).writtenText(), "green, blue");
}

// Three things together bring up the key: answer mode on, a row present, and a score below 100. A
// cleared row scores 0, so it counts as wrong and gets the key too.
TEST_F(WordsBankTest, TheKeyShowsInAnswerModeBelowAHundredOnly) {
    workbook::UnitInfo::isAnswer = true;
    for (const auto& [exercise, id, model] :
         std::vector<std::tuple<QString, QString, QString>>{{FILL, APPLES, "an|bananas"},
                                                            {CHOOSE, COLOURS, "green|red|blue"},
                                                            {ORDER, LIKE, "I|like|apples"}}) {
        // No row: no key.
        reopen(exercise);
        EXPECT_FALSE(ui->find("正确答案：")) << exercise.toStdString();
        // A right answer: no key; a wrong one and a cleared row: the key.
        storeRow(id, 100, model);
        reopen(exercise);
        EXPECT_FALSE(ui->find("正确答案：")) << exercise.toStdString();
        storeRow(id, 0, "x");
        reopen(exercise);
        EXPECT_TRUE(ui->find("正确答案：")) << exercise.toStdString();
        tap("重做");
        reopen(exercise);
        EXPECT_TRUE(ui->find("正确答案：")) << exercise.toStdString();
        // Taps still count, and the key drawn stays.
        tapWord(members(model).front().replace("apples", "apples."));
        EXPECT_EQ(row(id)->integer("isRecord"), 1);
        EXPECT_TRUE(ui->find("正确答案："));
    }
    // The last round was ORDER with "I" alone tapped, so the whole sentence can come only from the
    // key.
    EXPECT_TRUE(ui->find("I like apples."));
}

TEST_F(WordsBankTest, TheKeysShowTheModelAnswers) {
    workbook::UnitInfo::isAnswer = true;
    storeRow(APPLES, 0, "a");
    open(FILL);
    EXPECT_TRUE(ui->find("I have  an  apple and two  bananas ."));
    storeRow(COLOURS, 0, "red");
    reopen(CHOOSE);
    EXPECT_TRUE(ui->find("green, red, blue"));
}

// "x" is the last word of the bank and marks its lower edge. Two long words wrap the sentence onto
// more lines and push the bank down; the key, already drawn when the page opened, must move with
// it.
TEST_F(WordsBankTest, TheKeyStaysBelowTheWordsAsTheSentenceGrows) {
    workbook::UnitInfo::isAnswer = true;
    question(APPLES)->question = "Sam and Lily have ___ and ___ in the big red box.";
    question(APPLES)->answer = "twelve green apples|eleven yellow bananas|x";
    question(APPLES)->record = "twelve green apples|eleven yellow bananas";
    // A wrong row makes the key appear on opening; redo then empties the first blank, so that the
    // two taps fill both blanks from the start.
    storeRow(APPLES, 0, "x");
    open(FILL);
    tap("重做");
    auto& fill = page<Exercise16Item>(0);
    const double before = ui->find("x")->boundsIn(nullptr).bottom();
    tapWord("twelve green apples");
    tapWord("eleven yellow bananas");
    const double after = ui->find("x")->boundsIn(nullptr).bottom();
    EXPECT_GT(after, before) << "the sentence takes more lines";
    ASSERT_TRUE(fill.answerKey());
    EXPECT_GE(fill.answerKey()->boundsIn(nullptr).top(), after + 29);
}

// Redo pressed on the second page must reach the first as well. The rows are kept but emptied:
// record1 "", score 0, isRecord 0.
TEST_F(WordsBankTest, RedoClearsEveryPageAndStaysOnThePage) {
    open(FILL);
    tapWord("an");
    next();
    EXPECT_EQ(screen().banner().counterText(), "2/2");
    tapWord("Good");
    tap("重做");
    EXPECT_EQ(screen().pager().currentIndex(), 1);
    for (const QString& id : {APPLES, MORNING}) {
        EXPECT_EQ(stored(id), "");
        EXPECT_EQ(score(id), 0);
        EXPECT_EQ(row(id)->integer("isRecord"), 0);
    }
    EXPECT_EQ(page<Exercise16Item>(1).sentenceText(), "___ morning, ___ Green.");
    EXPECT_TRUE(bankPage(0).chosen().empty());
}

TEST_F(WordsBankTest, AMovedTouchChoosesNothing) {
    open(CHOOSE);
    display::Sprite* word = ui->find("green");
    ASSERT_TRUE(word);
    ui->drag(Ui::centreOf(*word), {25, 0}, 100ms);
    pass(300ms);
    EXPECT_TRUE(bankPage(0).chosen().empty());
    EXPECT_FALSE(row(COLOURS));
}

TEST_F(WordsBankTest, AnswersAreFoundAgainWhenReopened) {
    open(CHOOSE);
    tapWord("blue");
    next();
    tapWord("dog");
    tapWord("bird");
    reopen(CHOOSE);
    EXPECT_EQ(page<Exercise24Item>(0).writtenText(), "blue");
    EXPECT_EQ(page<Exercise24Item>(1).writtenText(), "dog, bird");
    // Entered backwards, the last page shows.
    open(CHOOSE, "BACK");
    EXPECT_EQ(screen().banner().counterText(), "2/2");
}

TEST_F(WordsBankTest, PagingPastTheLastPageOpensTheNextExercise) {
    open(FILL);
    next();
    next();
    EXPECT_EQ(shownScreen(), UnitPaty24Screen::NAME);
    next();
    next();
    EXPECT_EQ(shownScreen(), UnitPaty17Screen::NAME);
    EXPECT_EQ(screen().banner().counterText(), "1/2");
}

TEST_F(WordsBankTest, SwipesTurnThePagesAndAShortOneDoesNot) {
    open(ORDER);
    swipe(-300);
    EXPECT_EQ(screen().banner().counterText(), "2/2");
    swipe(-100);
    EXPECT_EQ(screen().banner().counterText(), "2/2");
    // The tap shows which page is live after the short swipe: the word lands in the row of CAT,
    // the second page's question.
    tapWord("I");
    EXPECT_EQ(stored(CAT), "I");
    swipe(300);
    EXPECT_EQ(screen().banner().counterText(), "1/2");
    // Before the first page lies the exercise before, the choice in order, on its last page.
    swipe(300);
    EXPECT_EQ(shownScreen(), UnitPaty24Screen::NAME);
    EXPECT_EQ(screen().banner().counterText(), "2/2");
}

// With no questions there is no page to turn, so a single next() goes on to the following exercise
// where two pages would need two.
TEST_F(WordsBankTest, AnExerciseWithoutQuestionsCanBePagedPast) {
    exercise(CHOOSE)->childs.clear();
    open(CHOOSE);
    EXPECT_TRUE(screen().pages().empty());
    next();
    EXPECT_EQ(shownScreen(), UnitPaty17Screen::NAME);
}

// Takes three pictures per exercise: before the taps, after them, and reopened in answer mode. The
// taps give wrong or unfinished answers, so the last picture has the key in it. Answer mode is
// switched off first because the round before left it on.
TEST_F(WordsBankTest, Screenshots) {
    for (const auto& [exercise, name, taps] :
         std::vector<std::tuple<QString, QString, QStringList>>{{FILL, "words_fill", {"an", "banana"}},
                                                                {CHOOSE, "words_choose", {"green", "blue"}},
                                                                {ORDER, "words_order", {"I", "apples."}}}) {
        workbook::UnitInfo::isAnswer = false;
        reopen(exercise);
        screenshot(name + "_fresh");
        for (const QString& word : taps)
            tapWord(word);
        screenshot(name + "_answered");
        workbook::UnitInfo::isAnswer = true;
        reopen(exercise);
        screenshot(name + "_answer_mode");
    }
}

} // namespace
} // namespace oralnest::test
