/*
 * Runs the app with two exercise screens and an invented part to check how pages turn, how one
 * exercise leads to the next, and what the answer bar and the play button do. The fixture's
 * constructor fills the global unit and library tables, and open() then goes through the app's own
 * openExercise(). Listeners append each message to events_, so a test can compare the exact order
 * of page changes, grading and exercise changes. open() empties that list at its end, which leaves
 * a test only the events of its own actions.
 */
#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "platform/system/audio_length.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "support/app/app_harness.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"
#include "workbook/unit_result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

/// A page that shows its question's text.
class TextPage : public ExercisePage {
public:
    explicit TextPage(double height) : ExercisePage(QStringLiteral("TextPage"), height) {}
    // The text drawn here is also what a test searches for to find a page on the stage, such as
    // "Question 2".
    void setItem(const QuestionPtr& question) override {
        ExercisePage::setItem(question);
        make<display::TextField>(question->question, display::TextFormat{.size = 40, .bold = true})
            ->setPosition(40, 60);
    }
};

class PagerScreen : public ExerciseScreen {
public:
    PagerScreen(const QString& name, ExerciseLayout layout) : ExerciseScreen(name, std::move(layout)) {}

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override {
        return std::make_unique<TextPage>(height);
    }
};

// Question ids are the exercise id plus a zero-based index, so exercise 11 holds 110, 111 and 112,
// and "CHECK_PAPERS 110" in the events means its first page. Only the first question has the
// two-part record "A|B". With 0 questions the list stays empty, which gives an exercise without
// pages.
std::shared_ptr<PatyVO> exercise(const QString& id, const QString& type, int questions) {
    auto made =
        std::make_shared<PatyVO>(PatyVO{.id = id, .name = "Exercise " + id, .type = type, .parentId = "1"});
    for (int i = 0; i < questions; ++i)
        made->childs.push_back(
            std::make_shared<QuestionVO>(QuestionVO{.id = id + QString::number(i),
                                                    .question = "Question " + QString::number(i + 1),
                                                    .record = i == 0 ? "A|B" : "C"}));
    return made;
}

/// The app with two exercise screens of its own and a part of four exercises: 3 questions on screen A,
/// 2 on screen A again, 1 on screen B (with the answer bar), and none on screen B.
class Pager : public testing::Test {
protected:
    Pager() {
        app_.waitUntilReady();
        // The type ids 901 and 902 tie the exercises made below to the names under which add()
        // registers the screens.
        LibraryData::vos().insert(LibraryData::vos().begin(),
                                  {{"901", "PagerScreenA"}, {"902", "PagerScreenB"}});
        add("PagerScreenA", {});
        add("PagerScreenB", {.redoButton = true, .answerBar = true});
        part_ = {exercise("11", "901", 3), exercise("12", "901", 2), exercise("13", "902", 1),
                 exercise("14", "902", 0)};
        UnitInfo::unitTitle = "Unit 9";
        UnitInfo::patyIds = {"1"};
        // These tables hold the same shared objects as part_, so a test that later edits a
        // question through part_ changes what the screens see.
        UnitInfo::unitPatyOBJ["1"] = {part_.begin(), part_.end()};
        UnitInfo::resultPatyOBJ["1"] = {part_.begin(), part_.end()};
        for (const auto& each : part_)
            UnitInfo::resultPatyChildOBJ[each->id] = each->childs;
        for (const auto& type : {UnitScrolling::CHECK_PAPERS})
            UnitMessage::dispatch().addEventListener(type, listening_, [this](const QuestionPtr& q) {
                // The question pointer may be null, which is recorded as "none" instead of being
                // dereferenced.
                events_.push_back("CHECK_PAPERS " + (q ? q->id : QString("none")));
            });
        UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, listening_,
                                                 [this] { events_.push_back("T_SOUND"); });
        UnitMessage::dispatch().addEventListener(UnitMessage::CHANGE_PATY_CHILD_EVENT, listening_,
                                                 [this] { events_.push_back("CHANGE_PATY_CHILD"); });
    }

    void add(const QString& id, ExerciseLayout layout) {
        auto screen = std::make_unique<PagerScreen>(id, std::move(layout));
        // The plain pointer has to be stored before the move below hands the screen to the
        // navigator, which owns it from then on.
        screens_[id] = screen.get();
        screen->pager().addEventListener(UnitScrolling::CHANGE, listening_, [this](int index) {
            events_.push_back("change " + QString::number(index));
        });
        ScreenManager::screenObj[id] = screen.get();
        ScreenManager::navigator()->addScreen(id, std::move(screen));
    }

    // wherePaty must be set before the exercise opens, since it decides the page shown first. The
    // events of the opening itself are dropped.
    void open(int index, const QString& where = WhereState::GO) {
        UnitInfo::wherePaty = where;
        openExercise(part_[size_t(index)]);
        settle();
        events_.clear();
    }
    // Lets a transition run, waits for the screen to be there and then gives it time to come to
    // rest. The return type has to stay void, because ASSERT_TRUE leaves the function with a plain
    // return.
    void settle() {
        ui().step(500ms);
        ASSERT_TRUE(app_.waitForScreen(app_.screen()));
        ui().step(200ms);
    }
    // at() throws when another screen is active, for example the result screen.
    PagerScreen& shown() { return *screens_.at(app_.screen()); }
    // A negative dx turns forward and a positive one back. The strip is reached through the first
    // page, so the exercise shown must have at least one.
    void swipe(double dx) {
        ui().swipe(*shown().pages().front()->parent(), {dx, 0});
        settle();
    }
    test::Ui& ui() { return app_.ui(); }

    test::App app_;
    std::vector<std::shared_ptr<PatyVO>> part_;
    std::map<QString, PagerScreen*> screens_;
    QStringList events_;
    // Declared last and so destroyed first, before events_ and app_, which the listeners
    // registered under it use.
    Owner listening_;
};

TEST_F(Pager, TurnsPagesForwardAndBackWithTheEventsInOrder) {
    open(0);
    ASSERT_EQ(app_.screen(), "PagerScreenA");
    EXPECT_EQ(shown().pages().size(), 3u);
    EXPECT_EQ(shown().banner().titleText(), "Exercise 11");
    EXPECT_EQ(shown().banner().counterText(), "1/3");
    // exercise() leaves num unset, so opening filled it in; 3 matches the number of questions.
    EXPECT_EQ(part_[0]->childs[0]->num, 3);
    ui().screenshot("workbook-pager-640x920");

    // Together with the swipe of 200 below, this places the turning threshold above 140 and no
    // higher than 200.
    swipe(-140);
    EXPECT_EQ(shown().pager().currentIndex(), 0) << "a short drag turns nothing";
    EXPECT_TRUE(events_.isEmpty());

    swipe(-200);
    ui().tap(QStringLiteral("下一题"));
    settle();
    EXPECT_EQ(shown().pager().currentIndex(), 2);
    EXPECT_EQ(shown().banner().counterText(), "3/3");
    // A forward turn reports the new index first and then grades the page being left: going to
    // index 1 grades question 110, going to index 2 grades 111.
    EXPECT_THAT(events_, ElementsAre("change 1", "CHECK_PAPERS 110", "change 2", "CHECK_PAPERS 111"));
    const auto* strip = dynamic_cast<display::ScrollContainer*>(shown().pages().front()->parent());
    EXPECT_DOUBLE_EQ(strip->scrollX(), 2 * UnitScrolling::PAGE_WIDTH);

    events_.clear();
    swipe(200);
    EXPECT_EQ(shown().pager().currentIndex(), 1);
    EXPECT_THAT(events_, ElementsAre("change 1")) << "a backward turn grades nothing";
}

TEST_F(Pager, ATapFarFromWhereAnEarlierTouchBeganTurnsNoPage) {
    open(0);
    // The middle of three pages is the starting point, so a wrong turn in either direction would
    // change the index.
    swipe(-200);
    ASSERT_EQ(shown().pager().currentIndex(), 1);
    events_.clear();
    const display::Sprite* text = ui().find(QStringLiteral("Question 2"));
    ASSERT_NE(text, nullptr);
    const QPointF left = text->localToGlobal({5, text->height() / 2});
    const QPointF right = text->localToGlobal({text->width() - 5, text->height() / 2});
    // The two points must lie further apart than this value, or the taps below would prove
    // nothing.
    ASSERT_GT(right.x() - left.x(), UiManager::coefficient);
    // Each tap, measured from where the one before began, would read as a swipe one way or the other.
    for (const QPointF& at : {left, right, left}) {
        ui().tapAt(at);
        settle();
        EXPECT_EQ(shown().pager().currentIndex(), 1);
    }
    EXPECT_TRUE(events_.isEmpty());
}

TEST_F(Pager, MovesOnToTheNextAndPreviousExerciseAndToTheResult) {
    open(0);
    // Setting the index directly sends no event: the list checked below holds neither "change 2"
    // nor a grading of the pages skipped.
    shown().pager().setCurrentIndex(2);
    ui().tap(QStringLiteral("下一题"));
    settle();
    // The same screen shows the next exercise: it is rebuilt at once, at its first page.
    EXPECT_THAT(events_, ElementsAre("CHECK_PAPERS 112", "T_SOUND", "CHANGE_PATY_CHILD"));
    EXPECT_EQ(UnitInfo::pVo, part_[1]);
    EXPECT_EQ(shown().pages().size(), 2u);
    EXPECT_EQ(shown().banner().titleText(), "Exercise 12");
    EXPECT_EQ(shown().banner().counterText(), "1/2");

    events_.clear();
    swipe(200);
    EXPECT_EQ(UnitInfo::pVo, part_[0]) << "back before the first page";
    EXPECT_EQ(UnitInfo::wherePaty, WhereState::BACK);
    EXPECT_EQ(shown().pager().currentIndex(), 2) << "the previous exercise opens on its last page";
    EXPECT_EQ(shown().banner().counterText(), "3/3");
    EXPECT_THAT(events_, ElementsAre("T_SOUND", "CHANGE_PATY_CHILD"));

    events_.clear();
    shown().pager().setCurrentIndex(0);
    swipe(200);
    EXPECT_EQ(UnitInfo::pVo, part_[0]) << "nothing before the part's first exercise";
    // The sound event is sent even though there is nowhere to go; the missing CHANGE_PATY_CHILD
    // shows that the exercise was not opened again.
    EXPECT_THAT(events_, ElementsAre("T_SOUND"));

    // Exercise 13 on the other screen, one page; then exercise 14 without questions, then the result.
    open(2);
    ASSERT_EQ(app_.screen(), "PagerScreenB");
    events_.clear();
    swipe(-200);
    EXPECT_EQ(UnitInfo::pVo, part_[3]);
    EXPECT_TRUE(shown().pages().empty());
    EXPECT_THAT(events_, ElementsAre("CHECK_PAPERS 130", "T_SOUND", "CHANGE_PATY_CHILD"));
    events_.clear();
    // Exercise 14 has no page for swipe() to take hold of, so the button is the way on.
    ui().tap(QStringLiteral("下一题"));
    settle();
    EXPECT_EQ(app_.screen(), UnitResultScreen::NAME);
    EXPECT_THAT(events_, ElementsAre("T_SOUND")) << "no page to grade, no other exercise";
    EXPECT_EQ(UnitInfo::pVo, part_[3]);
}

TEST_F(Pager, OpensAtTheQuestionOfTheResultWithinThePagesThereAre) {
    // backOrder counts from zero, so 2 is the third page. The 7 further down exceeds an exercise
    // of two pages and ends at index 1.
    UnitInfo::backOrder = 2;
    open(0, WhereState::RESULT);
    EXPECT_EQ(shown().pager().currentIndex(), 2);
    EXPECT_EQ(shown().banner().counterText(), "3/3");
    UnitInfo::backOrder = 7;
    open(1, WhereState::RESULT);
    EXPECT_EQ(shown().pager().currentIndex(), 1) << "kept to the last page";
    EXPECT_EQ(shown().banner().counterText(), "2/2");
}

TEST_F(Pager, ShowsTheAnswerBarInAnswerModeInPlaceOfTheAudioBar) {
    // The flag is global and is set before opening. The same exercise is opened again with it off,
    // so the two modes differ in nothing else.
    UnitInfo::isAnswer = true;
    open(2);
    ASSERT_NE(shown().answerBar(), nullptr);
    EXPECT_TRUE(shown().answerBar()->visible());
    // Each part of the record "A|B" is followed by a space, the last one too.
    EXPECT_EQ(shown().answerBar()->answerText(), "A B ");
    EXPECT_EQ(ui().find(QStringLiteral("重做")), nullptr);
    ui().screenshot("workbook-pager-answer-640x920");
    UnitInfo::isAnswer = false;
    open(2);
    EXPECT_FALSE(shown().answerBar()->visible());
    EXPECT_NE(ui().find(QStringLiteral("重做")), nullptr);
    EXPECT_NE(ui().find(QStringLiteral("题目录音 ")), nullptr);
}

TEST_F(Pager, ThePlayButtonPlaysThePagesAudioAndSaysWhenThereIsNone) {
    const QDir unit(oralnest::test::scratchDir().filePath("unit"));
    ASSERT_TRUE(unpackPackage(QStringLiteral(ORALNEST_BUILT_SERVER_DIR
                                             "/packages/curriculum_1_book_74_exercise_unit_7451.zip"),
                              unit.absolutePath(), qint64(1) << 40)
                    .isEmpty());
    // The closing slash is needed because the question gives only a file name to put after this
    // address.
    AssetsLib::pubUrl() = QUrl::fromLocalFile(unit.absolutePath()).toString() + "/";
    part_[0]->childs[0]->mp3 = "q7451111.mp3";
    open(0);
    ExerciseScreen& screen = shown();
    ui().tap(QStringLiteral("题目录音 "));
    EXPECT_TRUE(screen.audio().playing());
    // The expected length is read from the file itself, and the extra 100 ms lets the end of
    // playback be noticed.
    const Millis length = *mp3Length(unit.filePath("q7451111.mp3"));
    ui().step(length + 100ms);
    EXPECT_FALSE(screen.audio().playing()) << "ended after the file's length";
    EXPECT_EQ(app_.sound().played.size(), 1u) << "through the speech extension";

    // A page turn stops what plays; a page without audio says so.
    ui().tap(QStringLiteral("题目录音 "));
    // The second question has no mp3 yet, so after the turn the button has nothing to play.
    swipe(-200);
    EXPECT_FALSE(screen.audio().playing());
    ui().tap(QStringLiteral("题目录音 "));
    EXPECT_FALSE(screen.audio().playing());
    EXPECT_NE(ui().find(QStringLiteral("没有音频")), nullptr);

    // So does a name that leads out of the unit's folder.
    part_[0]->childs[1]->mp3 = "../unit/q7451111.mp3";
    // The path set above leads back to the very file that played before, so a refusal comes from
    // the form of the name and not from a missing file. The page is not reopened: the question
    // object is shared with it.
    ui().step(3s);
    ui().tap(QStringLiteral("题目录音 "));
    EXPECT_FALSE(screen.audio().playing());
}

} // namespace
} // namespace oralnest::workbook
