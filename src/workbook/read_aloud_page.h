#pragma once

#include "shell/record_tip.h"
#include "workbook/exercise_page.h"

namespace oralnest::display {
class Sprite;
class TextField;
} // namespace oralnest::display

namespace oralnest::workbook {

class PlayItem;
class RecordItem;
class UserPlayItem;
class ScoreItem;

/// What the read-aloud pages share: the three audio buttons in one row, the stored row restored as the page
/// is filled, and, for the scored types, the badge, the sentence coloured word by word after each recording
/// and the record tip after three low scores in a row. The screen drives the buttons; the page only places
/// them and shows the outcome.
class ReadAloudPage : public ExercisePage {
public:
    /// The side of a button on these pages, and the gap between two of them.
    static double buttonSide();
    static double buttonGap();

    ReadAloudPage(const QString& kind, double height, bool scored);

    void destory() override;

    PlayItem& playItem() const { return *play_; }
    RecordItem& recordItem() const { return *record_; }
    UserPlayItem& userPlayItem() const { return *user_; }
    /// The badge, null on the unscored pages.
    ScoreItem* scoreItem() const { return badge_; }
    /// The sentence or question text shown, null before the page is filled.
    display::TextField* textField() const { return text_; }
    int tipCount() const { return tips_.lowScores(); }
    /// The HTML of the sentence as last set: the question, or the reference coloured by the last result.
    const QString& sentenceHtml() const { return html_; }

    /// A question text as HTML in the page's classes, each "\n" written in the file a line break.
    static QString questionHtml(const QString& question);

protected:
    /// Puts the buttons into `parent` in one row whose top is at `top`; the model-audio button only when
    /// `withPlay`.
    void placeButtons(display::Sprite& parent, double top, bool withPlay);
    /// Shows what the question's stored row says: the own-recording button and, on scored pages, the badge.
    void restoreRow();
    /// The badge inside the top-right corner of a card at x 30 and 580 wide.
    void placeBadge(display::Sprite& parent, bool visible);
    /// Sets the sentence's text in the main style sheet's classes.
    void showHtml(const QString& html);

    display::TextField* text_ = nullptr;

private:
    void onRecordResult(const QuestionPtr& question);

    PlayItem* play_;
    RecordItem* record_;
    UserPlayItem* user_;
    ScoreItem* badge_ = nullptr;
    RecordTipCounter tips_;
    QString html_;
};

/// The card of a read-aloud page: a white rounded rectangle 580 wide, centred on the page.
std::unique_ptr<display::Sprite> readAloudCard(double height);

} // namespace oralnest::workbook
