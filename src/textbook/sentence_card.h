#pragma once

#include "content/textbook_reader.h"
#include "platform/display/sprite.h"
#include "shell/record_tip.h"
#include "speech/scoring_attempt.h"

#include <QString>

#include <memory>

namespace oralnest {

namespace display {
class TextField;
}

class PracticeItemBg;
class PracticeItemOriginalButton;
class PracticeItemRecordButton;
class PracticeItemScore;
class PracticeItemUserButton;

/// One sentence of the practice screen: its text, a score disc, and three buttons to hear the model
/// recording, record and score oneself, and replay the own recording, with the sentence's listening and
/// recording counts. What happens is reported on `Messager` as practice events.
class PracticeItem : public display::Sprite {
public:
    static constexpr double TEXT_WIDTH = 415;
    /// A sentence shown only as "…" whose reference is longer than this gets a text area of fixed height.
    static constexpr int LONG_REFERENCE = 24;
    static constexpr double ELLIPSIS_HEIGHT = 100;

    explicit PracticeItem(Sentence sentence);
    ~PracticeItem() override;

    int idx = 0;

    /// Starts the model recording without a tap, with the ring hidden (play-all).
    void playOriginalSound() { playOriginal(false); }
    void stopOriginalSound();
    /// Stops everything on the card and resets its three buttons; a recording under way or waiting for its
    /// result is dropped (see endRecording).
    void stopOtherSound();
    void setFocused(bool focused);
    /// Drops a recording under way or waiting for its result: its poll and time limit end, the engine's
    /// recording is ended, and the record button is idle again.
    void endRecording();

    const Sentence& sentence() const { return sentence_; }
    display::TextField& text() const { return *text_; }
    /// The markup the text shows now.
    const QString& shownHtml() const { return html_; }
    PracticeItemOriginalButton& originalButton() const { return *original_; }
    PracticeItemRecordButton& recordButton() const { return *record_; }
    PracticeItemUserButton& userButton() const { return *user_; }
    PracticeItemScore& scoreDisc() const { return *score_; }
    PracticeItemBg& background() const { return *bg_; }
    int listenCount() const { return listens_; }
    int recordCount() const { return records_; }
    /// A recording is under way or waits for its result.
    bool recording() const { return attempt_.running(); }

    QString modelFile() const;
    QString ownRecordingFile() const;

private:
    void build();
    void layoutButtons(double top);
    void showPlainText();
    void showUserButton();
    void showHtml(const QString& html);
    void onOriginalTap();
    void onRecordTap();
    void onUserTap();
    void playOriginal(bool withRing);
    void onOriginalEnd();
    void onTimeLimit();
    void onFinalResult(const QString& result);
    void showCounts();
    bool gateOpen() const;
    void listenForTaps(display::Sprite& target, void (PracticeItem::*onTap)());

    Sentence sentence_;
    PracticeItemBg* bg_ = nullptr;
    display::TextField* text_ = nullptr;
    QString html_;
    PracticeItemScore* score_ = nullptr;
    PracticeItemOriginalButton* original_ = nullptr;
    PracticeItemRecordButton* record_ = nullptr;
    PracticeItemUserButton* user_ = nullptr;
    /// The listening count above the recording count.
    display::TextField* counts_ = nullptr;

    ScoringAttempt attempt_;
    int originalStatus_ = 0, recordStatus_ = 0, userStatus_ = 0;
    int listens_ = 0, records_ = 0;
    RecordTipCounter tips_;
    Millis timeLimit_{0};
};

} // namespace oralnest
