/*
 * Runs one sentence card: build lays out the text, score and buttons and restores the stored
 * counts, score and own recording; taps then play the model, record or replay. A start by tap
 * sends ITEM_CHANGE first and sets the card's own state afterwards, because the screen answers by
 * stopping the cards, this one included. Playback ends by PracticeScreen::timeoutId, a timer the
 * cards share. StateManager::isPracticeEnabled is the shared gate for taps: a recording closes it
 * and the final result opens it again.
 */
#include "textbook/sentence_card.h"

#include "base/messager.h"
#include "base/string_util.h"
#include "content/textbook_unit.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "platform/system/audio_length.h"
#include "records/data_manager.h"
#include "records/log_data.h"
#include "records/practice_log.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "speech/scoring.h"
#include "speech/speech.h"
#include "textbook/practice_event.h"
#include "textbook/practice_screen.h"
#include "textbook/score_disc.h"
#include "textbook/sentence_buttons.h"

#include <QScopeGuard>

namespace oralnest {
namespace {

constexpr double PADDING = 30;
constexpr double BUTTON_GAP = 40;
constexpr double COUNT_ICON = 32;

// The sentence marks a line break with two characters, a backslash and an n, not with a real
// newline; each such pair becomes a br element.
QString plainHtml(const QString& display) {
    QString text = display;
    text.replace(QStringLiteral("\\n"), QStringLiteral("<br/>"));
    return "<span class='fontname'><span class='black'><span class='fontSizeBig'>" + text +
           "</span></span></span>";
}

/// The engine could not open the microphone: no recording was made at all.
bool microphoneFailed(const QString& result) {
    // Both phrases must occur: an audio failure for another reason is handled as an ordinary
    // result.
    return result.contains(QStringLiteral("AudioFailure")) &&
           result.contains(QStringLiteral("no microphone"));
}

} // namespace

PracticeItem::PracticeItem(Sentence sentence) : sentence_(std::move(sentence)) {
    build();
}

// The attempt ends with the card, and with it the engine's recording.
PracticeItem::~PracticeItem() = default;

// Every way of stopping the card comes here. A recording left behind would keep the microphone open, and
// its poll would take the result of the next card's recording.
void PracticeItem::endRecording() {
    attempt_.stop();
    // The gate isPracticeEnabled is not touched here: if onRecordTap has closed it, it stays
    // closed after the recording is dropped until other code opens it.
    recordStatus_ = 0;
    record_->setTouchable(true);
    record_->showFinish();
}

QString PracticeItem::modelFile() const {
    // The name comes from a downloaded lesson file: it may only name a file inside the unit, also once the
    // links on its way are followed, and it is looked up again each time, as a link may change.
    return TextbookUnit(StateManager::curriculumId, StateManager::bookId, StateManager::unitId)
        .file(sentence_.mp3)
        .value_or(QString());
}

QString PracticeItem::ownRecordingFile() const {
    return PracticeLog::recordingPath(StateManager::curriculumId, StateManager::bookId, StateManager::unitId,
                                      StateManager::courseId, sentence_.id);
}

void PracticeItem::build() {
    const std::optional<Row> stored = SentenceLogData::getSentenceLog(sentence_.id);

    auto text = UiManager::getTextField(plainHtml(sentence_.display), PADDING, PADDING, TEXT_WIDTH, 0,
                                        Qt::black, UiManager::FONT_SIZE_BIG, false, true, true);
    // Both conditions count: "…" with a filtered, trimmed reference of 25 characters gets the
    // fixed height of 100, while one of 24 keeps the measured height of its text.
    const bool ellipsis = sentence_.display == QStringLiteral("…") &&
                          StringUtil::trim(StringUtil::filter(sentence_.record)).size() > LONG_REFERENCE;
    const double textHeight = ellipsis ? ELLIPSIS_HEIGHT : text->textHeight();
    if (ellipsis)
        text->setHeight(ELLIPSIS_HEIGHT);

    // The text had to be created first, as its height sizes the background, but it joins the card
    // only after the background, so that it lies on top.
    bg_ = make<PracticeItemBg>(textHeight);
    text_ = addChild(std::move(text));
    html_ = plainHtml(sentence_.display);
    // Text takes no touches itself; a clear area over it does.
    auto* textArea = make<display::Quad>(TEXT_WIDTH, textHeight, Qt::transparent);
    textArea->setPosition(PADDING, PADDING);
    listenForTaps(*textArea, &PracticeItem::onOriginalTap);

    score_ = make<PracticeItemScore>();
    score_->setPosition(PracticeItemBg::WIDTH - PADDING - score_->width(), PADDING);
    score_->setTouchable(false);

    // The heights add up to EXTRA_HEIGHT: 30 above the text, 55 between text and buttons, 80 for
    // the buttons and 30 below make 195. Change one of them and the constant has to follow.
    layoutButtons(PADDING + textHeight + 55);

    if (stored) {
        listens_ = int(stored->integer("listen"));
        records_ = int(stored->integer("record"));
        // A row may exist for listening alone; its score is shown only once there was a recording,
        // so that an unscored sentence does not look like a result. No sound is played here.
        if (records_ > 0)
            score_->show(int(stored->integer("score")));
    }
    showCounts();
    user_->setVisible(false);
    if (QFileInfo::exists(ownRecordingFile()))
        showUserButton();
}

void PracticeItem::showUserButton() {
    user_->setVisible(true);
    user_->showPlay();
}

void PracticeItem::layoutButtons(double top) {
    original_ = make<PracticeItemOriginalButton>();
    record_ = make<PracticeItemRecordButton>();
    user_ = make<PracticeItemUserButton>();
    double x = PADDING;
    // With a step of 80 + 40 the buttons stand at x = 30, 150 and 270. The third place stays
    // reserved while the user button is hidden.
    for (display::Sprite* button : std::initializer_list<display::Sprite*>{original_, record_, user_}) {
        button->setPosition(x, top);
        x += SENTENCE_BUTTON_SIZE + BUTTON_GAP;
    }
    listenForTaps(*original_, &PracticeItem::onOriginalTap);
    listenForTaps(*record_, &PracticeItem::onRecordTap);
    listenForTaps(*user_, &PracticeItem::onUserTap);

    // Both counts share one text, a line each, with their icons beside the lines.
    const double countsX = PracticeItemBg::WIDTH - PADDING - 110;
    counts_ = addChild(UiManager::getTextField("0\n0", countsX + COUNT_ICON + 12, 0, 0, 0,
                                               QColor(0x66, 0x66, 0x66), UiManager::FONT_SIZE_SMALL));
    counts_->setWordWrap(false);
    counts_->setTouchable(false);
    // The text always holds two lines, so half its height is one line. Placing it one line above
    // the buttons' middle centres the pair: with top = 185 and a line of 30, the text starts at
    // 185 + 40 - 30 = 195.
    const double line = counts_->textHeight() / 2;
    counts_->setY(top + SENTENCE_BUTTON_SIZE / 2 - line);
    const QString icons[] = {TextureManager::PLAY_ORIGINAL, TextureManager::RECORD};
    for (int i = 0; i < 2; ++i) {
        auto* picture = addChild(TextureManager::getImage(icons[i]));
        picture->setSize(COUNT_ICON, COUNT_ICON);
        picture->setPosition(countsX, counts_->y() + i * line + (line - COUNT_ICON) / 2);
        picture->setTouchable(false);
    }
}

void PracticeItem::listenForTaps(display::Sprite& target, void (PracticeItem::*onTap)()) {
    display::Sprite* raw = &target;
    // The gate is read at the moment of the tap, not when the listener is added, so one flag holds
    // off the text area and all three buttons of every card.
    target.addEventListener(Sprite::TOUCH, *this, [this, raw, onTap](const display::TouchEvent& event) {
        if (UiManager::isClick(*raw, event) && gateOpen())
            (this->*onTap)();
    });
}

bool PracticeItem::gateOpen() const {
    return StateManager::isPracticeEnabled;
}

void PracticeItem::showCounts() {
    counts_->setText(QString::number(listens_) + "\n" + QString::number(records_));
}

void PracticeItem::showPlainText() {
    showHtml(plainHtml(sentence_.display));
}

void PracticeItem::showHtml(const QString& html) {
    html_ = html;
    text_->setHtml(html, &UiManager::style());
}

void PracticeItem::setFocused(bool focused) {
    bg_->setFocused(focused);
}

// Works as a toggle on originalStatus_: 0 starts the model recording, 1 stops it. A stop cancels
// the timer, so onOriginalEnd does not run and the listen is not counted.
void PracticeItem::onOriginalTap() {
    if (originalStatus_ == 0) {
        // Sent before the status is set: stopOtherSound resets originalStatus_ to 0, which would
        // undo the lines below if it ran after them.
        Messager::getInstance().dispatchEvent(PracticeEvent::ITEM_CHANGE, {idx, sentence_.id});
        originalStatus_ = 1;
        original_->showPause();
        original_->showProAnimation(true, false);
        playOriginal(true);
        return;
    }
    originalStatus_ = 0;
    original_->showPlayGreen();
    original_->showProAnimation(false, true);
    PracticeScreen::timeoutId().stop();
    Speech::StopPlayAudio();
    StateManager::isPracticeEnabled = true;
}

// Play-all enters here without onOriginalTap, so the status and the pause look are set again for
// that path.
void PracticeItem::playOriginal(bool withRing) {
    originalStatus_ = 1;
    original_->showPause();
    const QString file = modelFile();
    Speech::PlayAudio(file);
    setFocused(true);
    const std::optional<Millis> length = file.isEmpty() ? std::nullopt : mp3Length(file);
    if (!length)
        return; // nothing plays: the card waits in its pause look until it is tapped or stopped
    if (withRing)
        original_->progress(*length);
    // The end is timed from the file's length. The timer does not belong to the card and may fire
    // after the card is gone, hence the weak pointer.
    PracticeScreen::timeoutId().once(*length, [self = Weak<PracticeItem>(this)] {
        if (self)
            self->onOriginalEnd();
    });
}

void PracticeItem::onOriginalEnd() {
    ++listens_;
    showCounts();
    originalStatus_ = 0;
    original_->showPlay();
    StateManager::isPracticeEnabled = true;
    // Sent last, when the card is idle and the gate open, so a listener that starts the next sound
    // finds this card finished.
    Messager::getInstance().dispatchEvent(PracticeEvent::ORIGINAL_SOUND_COMPLETE, {idx, sentence_.id});
}

void PracticeItem::stopOriginalSound() {
    originalStatus_ = 0;
    PracticeScreen::timeoutId().stop();
    Speech::StopPlayAudio();
    original_->showPlayGreen();
}

void PracticeItem::stopOtherSound() {
    originalStatus_ = 0;
    original_->setTouchable(true);
    original_->showPlay();
    original_->showProAnimation(false, true);
    endRecording();
    userStatus_ = 0;
    user_->setTouchable(true);
    // showPlay would build the avatar picture and load its source, which a card without a
    // recording does not need.
    if (user_->visible())
        user_->showPlay();
    user_->showProAnimation(false, true);
    PracticeScreen::timeoutId().stop();
    Speech::StopPlayAudio();
}

void PracticeItem::onRecordTap() {
    if (recordStatus_ != 0)
        return;
    // The engine is asked in lower case; the coloured text keeps the reference as written.
    const QString reference = sentence_.record.toLower();
    // Must come before the gate closes and the status is set, since endRecording, run when the
    // cards are stopped, makes this button idle again.
    Messager::getInstance().dispatchEvent(PracticeEvent::ITEM_CHANGE, {idx, sentence_.id});
    // The screen has stopped every card; this one now records, and no card reacts until it has its result.
    StateManager::isPracticeEnabled = false;
    record_->setTouchable(false);
    recordStatus_ = 1;
    // Removes the colours of the previous result; they return only if the new result has marks.
    showPlainText();
    // start returns the time limit, which sets the ring's pace below. The callbacks may hold a
    // bare this because attempt_ is a member and ends with the card.
    timeLimit_ = attempt_.start(reference, {.timeLimit = [this] { onTimeLimit(); },
                                            .scoring = [this] { record_->audit(); },
                                            .finished = [this](const QString& r) { onFinalResult(r); }});
    record_->showPause();
    record_->showProgress(timeLimit_);
}

// Recording time is over but the result is still to come. The gate stays closed, so taps have no
// effect until onFinalResult, although the button is touchable again.
void PracticeItem::onTimeLimit() {
    recordStatus_ = 0;
    record_->setTouchable(true);
}

void PracticeItem::onFinalResult(const QString& result) {
    // No attempt took place, so the counts, score and text stay as they are and RECORD_COMPLETE is
    // not sent. The card is idle again before the popup opens.
    if (microphoneFailed(result)) {
        record_->showFinish();
        record_->setTouchable(true);
        recordStatus_ = 0;
        StateManager::isPracticeEnabled = true;
        PopupManager::showMicrophonePopup();
        return;
    }
    ++records_;
    showCounts();
    record_->showFinish();
    if (!user_->visible())
        showUserButton();
    // Scores are read against the reference as written, not the lower-case copy given to the
    // engine, so the coloured sentence keeps its capitals.
    const SpeechResult read = readResult(result, sentence_.record);
    score_->show(read.score, true, true);
    if (read.hasMarks)
        showHtml("<span class='black'><span class='fontSizeBig'>" +
                 getColorSentence(result, sentence_.record) + "</span></span>");
    tips_.count(read.score);
    // Writing the result may fail (a full disk, a database error): the failure goes on to be reported, and
    // the cards are usable again all the same.
    const auto unlock = qScopeGuard([this] {
        record_->setTouchable(true);
        recordStatus_ = 0;
        StateManager::isPracticeEnabled = true;
    });
    // The guard runs after the listeners return or throw, so the gate is still closed while they
    // handle the result.
    Messager::getInstance().dispatchEvent(PracticeEvent::RECORD_COMPLETE, {idx, sentence_.id, read.score});
}

// Toggles like onOriginalTap, but replays do not change the listening count.
void PracticeItem::onUserTap() {
    if (userStatus_ != 0) {
        userStatus_ = 0;
        user_->showPlayGreen();
        user_->showProAnimation(false, true);
        PracticeScreen::timeoutId().stop();
        Speech::StopPlayAudio();
        StateManager::isPracticeEnabled = true;
        return;
    }
    Messager::getInstance().dispatchEvent(PracticeEvent::ITEM_CHANGE, {idx, sentence_.id});
    userStatus_ = 1;
    user_->showPause();
    user_->showProAnimation(true, false);
    setFocused(true);
    const QString file = ownRecordingFile();
    QFile recording(file);
    if (!recording.exists())
        return; // stays in its pause look until tapped again
    // The length is worked out from the file's size in bytes; it drives both the ring and the
    // timer that resets the button.
    const Millis length = ownRecordingLength(recording.size());
    user_->progress(length);
    Speech::PlayAudio(file);
    PracticeScreen::timeoutId().once(length, [self = Weak<PracticeItem>(this)] {
        if (!self)
            return;
        self->userStatus_ = 0;
        self->user_->showPlay();
        self->user_->showProAnimation(false, true);
        StateManager::isPracticeEnabled = true;
    });
}

} // namespace oralnest
