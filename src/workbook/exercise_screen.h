#pragma once

#include "shell/screen_base_qx.h"
#include "workbook/exercise_page.h"

#include <memory>
#include <vector>

class QVariant;

namespace oralnest {
class UnitTabBar;
}

// How a new exercise type plugs in
// ---------------------------------
// An exercise type is a screen on `ExerciseScreen` and a page on `ExercisePage` (or, for the word-bank
// types, on `WordBankPage`, exercise_word_bank.h), whose grading rule is a plain function that the page
// calls itself:
//
//     class UnitPaty16Screen : public workbook::ExerciseScreen {
//     public:
//         static inline const QString NAME = "UnitPaty16Screen";
//         UnitPaty16Screen() : ExerciseScreen(NAME, {.redoButton = true}) {}
//     protected:
//         std::unique_ptr<ExercisePage> makePage(double height) override {
//             return std::make_unique<Exercise16Item>(height);
//         }
//     };
//
// and one row in the app's screen table (src/app/screens.cpp) under its NAME. The base does the rest: the
// header with "下一题", the banner with the exercise's name and page counter, the strip of pages and its
// pager (turning pages, the next and previous exercise, the unit result), the bottom bar with the model audio
// (a play button with its progress ring, and "重做" when asked for), the answer bar in answer mode (when
// asked for), stopping the sound on "T_SOUND" and on page turns, and tearing the pages down before each build
// and when the screen leaves.
//
// A page fills itself in `setItem` (the question's `num` is set before); it reads `UnitInfo::isAnswer` for
// answer mode, grades by its own rule (never by the type its questions name), stores answers with
// `Grading::store`, and, for the types graded on a page turn, listens to `UnitScrolling::CHECK_PAPERS` on
// `UnitMessage` in its own name. A type whose questions share one page overrides `buildPages`.
namespace oralnest::workbook {

class UnitScrolling;
class UnitTitle;
class Answer;
class ModelAudio;
class PlayItem;

/// What differs between the exercise screens' layouts, in design units.
struct ExerciseLayout {
    double bannerHeight = 130;
    double bannerSize = 30;
    /// The top of the page strip.
    double stripY = 230;
    /// The bottom bar with "题目录音 " (and "重做"); without it the strip reaches the bottom.
    bool bottomBar = true;
    bool redoButton = false;
    QString playLabel = QStringLiteral("题目录音 ");
    /// The faint backing of the strip.
    bool stripBackground = true;
    /// In answer mode, the answer bar in place of the bottom bar.
    bool answerBar = false;
};

/// The base of every workbook exercise screen: one shared screen per type, rebuilt on every visit.
class ExerciseScreen : public ScreenBaseQX {
public:
    ExerciseScreen(const QString& name, ExerciseLayout layout = {});
    ~ExerciseScreen() override;

    /// Rebuilds at once: the navigator asks for the screen that it shows already (the pager moved on to
    /// another exercise of the same type).
    void refresh(const QVariant& data) override;

    const QString& screenName() const { return name_; }
    /// The exercise that `LibraryData` holds for this screen, or null.
    std::shared_ptr<const PatyVO> exercise() const;
    const std::vector<ExercisePage*>& pages() const { return pages_; }
    ExercisePage* currentPage() const;
    UnitScrolling& pager() const { return *pager_; }
    UnitTitle& banner() const { return *banner_; }
    Answer* answerBar() const { return answer_; }
    ModelAudio& audio() const { return *audio_; }
    double stripHeight() const;

protected:
    /// A new, empty page of this type, as high as the strip.
    virtual std::unique_ptr<ExercisePage> makePage(double height) = 0;
    /// Makes the pages of the exercise: by default one page per question, filled in order.
    virtual void buildPages(const PatyVO& exercise, double height);
    /// Puts a page at the next place on the strip and fills it with `question`.
    ExercisePage& addPage(std::unique_ptr<ExercisePage> page, const QuestionPtr& question);

    /// A turn to page `index` within the exercise: the counter, the answer bar, and the sound stops.
    virtual void pageChanged(int index);
    /// The bottom bar's "题目录音": the current page's model audio.
    virtual void playModel();
    /// Stops the model audio and shows the play mark.
    virtual void stopSound();
    /// The bottom bar's "重做": every page clears its answer; the pupil stays on the page.
    virtual void redo();
    /// Runs at the end of each build.
    virtual void built() {}
    /// Whether a bar covers the bottom 90 units in this build, so that the strip ends above it.
    virtual bool barBelow() const { return layout_.bottomBar || layout_.answerBar; }

    void update() override;
    void nextPractice() override;
    void leftStage() override;
    /// Tears down the pages of the current build.
    void destory();

    const ExerciseLayout layout_;

private:
    void placeBars();
    void fillAnswerBar(int index);

    QString name_;
    std::vector<ExercisePage*> pages_;
    /// Pages made in this build and not yet on the strip.
    std::vector<std::unique_ptr<ExercisePage>> pending_;
    std::unique_ptr<UnitScrolling> pager_;
    std::unique_ptr<ModelAudio> audio_;
    UnitTitle* banner_ = nullptr;
    Answer* answer_ = nullptr;
    UnitTabBar* bottomBar_ = nullptr;
    PlayItem* playItem_ = nullptr;
    display::Sprite* stripBackground_ = nullptr;
};

} // namespace oralnest::workbook
