/*
 * Takes pictures of the practice screen in its main states, once for each stage size. One card is
 * held in recording and then in evaluating, another is scored, and the screen is reopened with the
 * other score display. The checks cover picture sizes and a few card states; how the screen looks
 * has to be judged from the pictures.
 */
#include "practice_fixture.h"

#include "records/data_manager.h"
#include "shell/evaluating_animation.h"
#include "support/ui/screen_sizes.h"
#include "support/waiting.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <QImage>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

// The doubled backslash puts a backslash and an n into the text, not a line break character.
const std::vector<TestSentence> LESSON_TEXT{
    {"Hello! I'm Wu Yifan.", "Hello I'm Wu Yifan", true},
    {"I like to eat apples.", "I like to eat apples", true},
    {"My brother plays football on Sunday.", "My brother plays football on Sunday", true},
    {"What's your name?\\nMy name is Sarah.", "What's your name My name is Sarah", true},
};

/// The practice screen at the sizes of a small and a large phone, in each state a pupil meets.
class PracticeScreenshots : public PracticeTest, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which builds the stage.
        stageSize = GetParam();
        PracticeTest::SetUp();
        buildLesson(LESSON_TEXT);
    }

    QString shot(const QString& state) {
        // A stage of 640 by 920 in state fresh gives practice-fresh-640x920.
        const QString path = ui->screenshot(
            QString("practice-%1-%2x%3").arg(state).arg(stageSize.width()).arg(stageSize.height()));
        const QImage image(path);
        EXPECT_EQ(image.size(), stageSize) << path.toStdString();
        return path;
    }
};

TEST_P(PracticeScreenshots, FreshRecordingEvaluatingAndScored) {
    openPractice();
    pass(300ms);
    shot("fresh");

    {
        // The microphone stays open until the time limit, so the recording and then the scoring can be seen.
        auto listening = std::make_optional<ExpectedStall>();
        sound->hold = true;
        sound->speak(joined({silence(300ms), synthesise("I like to eat apples.")}));
        tap(card(1).recordButton());
        ui->step(1500ms);
        EXPECT_EQ(card(1).recordButton().shownPicture(), "finish");
        shot("recording");
        // The animation starts when the recording has ended and the scoring begins, so its start
        // marks the next state to photograph.
        ASSERT_TRUE(until([&] { return card(1).recordButton().animation().playing(); }));
        ui->step(200ms);
        shot("evaluating");
        listening.reset();
        ASSERT_TRUE(until([&] { return card(1).recordCount() == 1; }));
        sound->hold = false;
    }
    // Says other words than the card's sentence, so the picture also shows words that were missed.
    recordCard(2, "My brother plays basketball on Monday.");
    pass(800ms);
    shot("scored-level");

    // Changed before the screen is opened again, so the scores kept from the first visit appear as
    // numbers.
    DataManager::setIsShowIcon(false);
    leave();
    openPractice();
    pass(300ms);
    shot("scored-number");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PracticeScreenshots, screenSizes(), sizeName);

} // namespace
} // namespace oralnest::test
