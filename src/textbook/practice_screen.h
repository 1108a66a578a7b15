#pragma once

#include "base/clock.h"
#include "content/textbook_reader.h"
#include "records/state_manager.h"
#include "shell/screen.h"
#include "textbook/practice_controller.h"
#include "textbook/practice_event.h"
#include "textbook/practice_scroll.h"

#include <memory>
#include <vector>

namespace oralnest {

namespace display {
class Button;
class Header;
class ScrollContainer;
} // namespace display

class PracticeFoot;
class PracticeItem;

/// The textbook screen on which the pupil practises one lesson sentence by sentence: a card per sentence and
/// a footer that plays them all in a loop. It keeps the lesson's per-sentence counts, writes the learning
/// records and opens the result page once every sentence has a recording.
class PracticeScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("practiceScreen");
    static inline const QString RESULT_SCREEN = QStringLiteral("resultScreen");
    static constexpr Millis COMPLETE_DELAY = 1500ms;
    static constexpr Millis RESULT_DELAY = 500ms;
    static constexpr double CARD_GAP = 20;

    PracticeScreen();
    ~PracticeScreen() override;

    /// The one pending end of a playback, shared by every card: each stop cancels it.
    static Timer& timeoutId();

    // What the pupil sees, for tests.
    const std::vector<PracticeItem*>& cards() const { return cards_; }
    PracticeFoot* foot() const { return foot_; }
    display::ScrollContainer* list() const { return list_; }
    display::Sprite* backArea() const { return back_; }
    display::Button* syncButton() const { return sync_; }
    const std::vector<int>& listens() const { return *listens_; }
    const std::vector<int>& records() const { return *records_; }
    const std::vector<int>& scores() const { return *scores_; }

protected:
    void initialize() override;
    void leftStage() override;

private:
    void buildHeader();
    void buildList(const std::vector<Sentence>& sentences);
    void subscribe();

    void stopAll();
    void onItemChange(const PracticeEventData& data);
    void onPlayAll();
    void playCurrent();
    void onPauseAll();
    void onOriginalSoundComplete(const PracticeEventData& data);
    void onRecordComplete(const PracticeEventData& data);
    void writeCompletion();
    void save();
    void goBack();
    void scrollTo(double y, Millis duration);

    PracticeController controller_;
    std::vector<PracticeItem*> cards_;
    PracticeFoot* foot_ = nullptr;
    display::ScrollContainer* list_ = nullptr;
    display::Sprite* back_ = nullptr;
    display::Button* sync_ = nullptr;
    PracticeCounts listens_, records_, scores_;

    int current_ = 0;
    bool playingAll_ = false;
    bool paused_ = false;
    double contentHeight_ = 0, middle_ = 0, step_ = 0, range_ = 0;

    /// The lesson's completion has started (its logs are written 1500 ms later) or is done.
    bool completing_ = false;
    bool completed_ = false;
    bool built_ = false;
    /// Subscriptions and delays of this showing.
    std::unique_ptr<Owner> live_;
    std::unique_ptr<ScrollTween> scroll_;
};

} // namespace oralnest
