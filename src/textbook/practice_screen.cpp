/*
 * Runs the practice page from the moment it is shown until it is left. The first steps create the
 * owner for subscriptions and delays, then build the header, the list of cards and the footer;
 * subscribing comes after them because the handlers use the cards and the footer. Sound and
 * recording events come back with a card index, which also selects the entry in the listen, record
 * and score lists. A lesson ends in one of two ways: its completion is written once, or the
 * unfinished counts are logged and stored for the next visit.
 */
#include "textbook/practice_screen.h"

#include "base/messager.h"
#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "records/data_manager.h"
#include "records/student_data.h"
#include "shell/android_back_key.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "speech/speech.h"
#include "textbook/practice_foot.h"
#include "textbook/practice_passes.h"
#include "textbook/practice_scroll.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_layout.h"

#include <cmath>

namespace oralnest {

namespace {

constexpr double HEAD = UiManager::HEAD_HEIGHT, SUB_HEAD = UiManager::SUB_HEADER_HEIGHT;
const QColor SUB_HEAD_TEXT(0x5F, 0x66, 0x6B);
constexpr double SYNC_WIDTH = 47.25, SYNC_HEIGHT = 39;

// All three conditions must hold: with a studentId of 0 or less the result is false whatever the
// two flags say.
bool syncWaiting() {
    return StateManager::studentId > 0 && SyncFlags::syncState && StudentData::getIsSyncUpdateStudent();
}

// The picture's name is put on the sprite as well, so the display tree tells which skin is
// showing.
std::unique_ptr<display::Sprite> skin(const QString& name) {
    auto image = TextureManager::getImage(name);
    image->setName(name);
    return image;
}

} // namespace

PracticeScreen::PracticeScreen() = default;

PracticeScreen::~PracticeScreen() = default;

// The timer is created on the first call and outlives every screen object, so leaving the page has
// to stop it explicitly.
Timer& PracticeScreen::timeoutId() {
    static Timer timer;
    return timer;
}

void PracticeScreen::initialize() {
    // Must come first: subscribe dereferences live_, and the delays started later are tied to it.
    live_ = std::make_unique<Owner>();
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    controller_.initScoreState(StateManager::courseId);

    setScale(UiManager::scale);
    const double height = UiManager::HEIGHT + UiManager::offetHeight;
    auto* bg = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, {5, 5, 40, 40}));
    bg->setSize(UiManager::WIDTH, height);

    buildHeader();
    buildList(SentenceData::getSentenceList(StateManager::curriculumId, StateManager::bookId,
                                            StateManager::unitId, StateManager::courseId));
    subscribe();
    StateManager::isPracticeEnabled = true;
    UiManager::hideMenu();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    // Set last, because save writes no logs and stores no counts while built_ is false.
    built_ = true;
}

void PracticeScreen::buildHeader() {
    std::vector<std::unique_ptr<display::Sprite>> left;
    left.push_back(textbook::backArea());
    // The raw pointer is taken before the vector is moved into the header; moving a unique_ptr
    // does not move the sprite, so back_ keeps pointing at it.
    back_ = left.front().get();
    back_->addEventListener(Sprite::TOUCH, *this, [this](const display::TouchEvent& event) {
        if (UiManager::isClick(*back_, event))
            goBack();
    });

    // The holder turns while a synchronisation runs; the button's icon stands centred on its origin. It is
    // mirrored, as on the other headers, since the icon's arrows turn the other way.
    auto frame = std::make_unique<display::Sprite>();
    // The frame has a fixed size, so the space the icon takes in the header does not depend on
    // which skin is showing.
    frame->setSize(SYNC_WIDTH, SYNC_HEIGHT);
    auto* holder = frame->make<display::Sprite>();
    holder->setPosition(SYNC_WIDTH / 2, SYNC_HEIGHT / 2);
    holder->setScaleX(-1);
    sync_ = holder->make<display::Button>(display::ButtonOptions{});
    const auto showSkin = [this](const QString& name) {
        sync_->setDefaultSkin(skin(name));
        // SYNC_ON is drawn at a fixed size, other skins at their own texture size.
        const QSizeF size =
            name == TextureManager::SYNC_ON ? QSizeF(SYNC_WIDTH, SYNC_HEIGHT) : TextureManager::sizeOf(name);
        sync_->setSize(size.width(), size.height());
        // Minus half the size puts the icon's middle on the holder's origin, the point it turns
        // around: for 47.25 by 39 that is (-23.625, -19.5). It is worked out again for each skin
        // because the sizes can differ.
        sync_->setPosition(-size.width() / 2, -size.height() / 2);
        sync_->setName(name);
    };
    showSkin(syncWaiting() ? TextureManager::SYNCREDCIRCLE : TextureManager::SYNC_ON);
    // The lambda keeps its own copy of showSkin, which is a local of this method and is gone by
    // the time the button is pressed.
    sync_->addEventListener(display::Button::TRIGGERED, *this, [this, holder, showSkin] {
        showSkin(TextureManager::SYNC_ON);
        controller_.synchronize(*holder);
    });
    std::vector<std::unique_ptr<display::Sprite>> right;
    right.push_back(std::move(frame));

    auto header = UiManager::getCommonHeader(
        TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, {5, 5, 40, 40}),
        StateManager::unitName.value_or(QString()),
        display::TextFormat{UiManager::font, UiManager::FONT_SIZE_BIG, Qt::white, true}, std::move(left),
        std::move(right));
    addChild(std::move(header));

    auto* sub = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, {5, 5, 40, 40}));
    sub->setSize(UiManager::WIDTH, SUB_HEAD);
    sub->setY(HEAD);
    // Names come from the package as plain text: they are never read as markup.
    auto* name = addChild(UiManager::getTextField(StateManager::courseName.value_or(QString()), 20, 0, 0, 0,
                                                  SUB_HEAD_TEXT, UiManager::FONT_SIZE_NORMAL));
    name->setWordWrap(false);
    name->setY(HEAD + (SUB_HEAD - name->textHeight()) / 2);
    auto* page = addChild(UiManager::getTextField("P" + StateManager::coursePage.value_or(QString()), 0, 0, 0,
                                                  0, SUB_HEAD_TEXT, UiManager::FONT_SIZE_NORMAL));
    page->setWordWrap(false);
    // Aligned to the right with a margin of 20, from the measured width; wrapping is switched off
    // before measuring so that the text counts as one line.
    page->setPosition(UiManager::WIDTH - 20 - page->textWidth(), HEAD + (SUB_HEAD - page->textHeight()) / 2);
}

void PracticeScreen::buildList(const std::vector<Sentence>& sentences) {
    // What remains of the page after the header, the sub-header and the footer, plus the extra
    // height of the device's screen.
    const double listHeight =
        UiManager::HEIGHT - HEAD - SUB_HEAD - PracticeFoot::HEIGHT + UiManager::offetHeight;
    list_ = make<display::ScrollContainer>(UiManager::WIDTH, listHeight);
    list_->setY(UiManager::CONTAINER_Y);

    // All three lists get one entry per sentence, so an index checked against one of them is valid
    // in the others and in cards_.
    listens_ = PracticePasses::restore(StateManager::listens, sentences.size());
    records_ = PracticePasses::restore(StateManager::records, sentences.size());
    scores_ = PracticePasses::restore(StateManager::scores, sentences.size());

    // The cards go into one holder that joins the list at the end, so the list measures its content once.
    // Their stored records are read on one connection; nothing is written, so nothing is committed.
    auto content = std::make_unique<display::Sprite>();
    DataManager::Transaction reading;
    double y = CARD_GAP;
    cards_.reserve(sentences.size());
    for (const Sentence& sentence : sentences) {
        auto* card = content->make<PracticeItem>(sentence);
        // The card's place in cards_, which is also its place in the count lists.
        card->idx = int(cards_.size());
        card->setPosition((UiManager::WIDTH - PracticeItemBg::WIDTH) / 2, y);
        y += card->height() + CARD_GAP;
        cards_.push_back(card);
    }
    // A clear strip keeps the gap after the last card inside the scrolled extent.
    auto* end = content->make<display::Quad>(1, CARD_GAP, Qt::transparent);
    // y already includes the gap after the last card, so the strip starts one gap higher and ends
    // exactly at y.
    end->setY(y - CARD_GAP);
    end->setTouchable(false);
    list_->addChild(std::move(content));

    contentHeight_ = y;
    middle_ = listHeight / 2;
    // The average height of a card with its gap, cut to a whole number: 1000 units for 6 cards
    // gives 166. An empty lesson gets 0 instead of a division by zero.
    step_ = cards_.empty() ? 0 : std::trunc(contentHeight_ / double(cards_.size()));
    // The furthest scroll position. It is zero or negative when the cards fit into the list, and
    // playCurrent then leaves the list where it is.
    range_ = contentHeight_ - listHeight;
    scroll_ = std::make_unique<ScrollTween>(*list_);

    foot_ = make<PracticeFoot>();
    foot_->setY(UiManager::CONTAINER_Y + listHeight);
}

// Bus handlers are registered under live_ rather than under the screen, so that they belong to one
// showing of the page.
void PracticeScreen::subscribe() {
    Messager& bus = Messager::getInstance();
    const Owner& owner = *live_;
    bus.addEventListener(PracticeEvent::ITEM_CHANGE, owner,
                         [this](const PracticeEventData& data) { onItemChange(data); });
    bus.addEventListener(PracticeEvent::PLAY_ALL, owner, [this] { onPlayAll(); });
    bus.addEventListener(PracticeEvent::PAUSE_ALL, owner, [this] { onPauseAll(); });
    bus.addEventListener(PracticeEvent::ORIGINAL_SOUND_COMPLETE, owner,
                         [this](const PracticeEventData& data) { onOriginalSoundComplete(data); });
    bus.addEventListener(PracticeEvent::RECORD_COMPLETE, owner,
                         [this](const PracticeEventData& data) { onRecordComplete(data); });
    // The back key saves as the back area does, before it stops the sound and steps back.
    AndroidBackKey::instance().setPreBack(owner, [this] {
        if (ScreenManager::PAGE_CUR == NAME)
            save();
    });
}

void PracticeScreen::stopAll() {
    for (PracticeItem* card : cards_) {
        card->setFocused(false);
        card->stopOriginalSound();
        card->stopOtherSound();
    }
}

// Choosing a card ends the play-all run. Clearing paused_ as well means that the next play-all
// starts from the first card instead of resuming.
void PracticeScreen::onItemChange(const PracticeEventData& data) {
    stopAll();
    current_ = data.idx;
    if (data.idx >= 0 && data.idx < int(cards_.size()))
        cards_[size_t(data.idx)]->setFocused(true);
    foot_->showPlayAll();
    playingAll_ = false;
    paused_ = false;
}

// Starts the loop at the first card, or resumes after a pause: paused_ then leaves current_ and
// the scroll position untouched.
void PracticeScreen::onPlayAll() {
    if (cards_.empty()) {
        foot_->showPlayAll();
        return;
    }
    if (!paused_) {
        stopAll();
        current_ = 0;
        scrollTo(0, 1000ms);
    }
    playCurrent();
    paused_ = false;
    playingAll_ = true;
    foot_->showPauseAll();
    StateManager::isPracticeEnabled = true;
}

void PracticeScreen::playCurrent() {
    if (current_ < 0 || current_ >= int(cards_.size()))
        return;
    PracticeItem* card = cards_[size_t(current_)];
    card->playOriginalSound();
    // Scrolls one step when the card lies below the middle of the list. With step 166, range 500
    // and middle 300, a card at y 700 seen from scroll position 100 stands at 600, so the list
    // moves to 266; from 450 it would stop at 500, not 616.
    if (range_ > 0 && card->y() - list_->scrollY() > middle_ && list_->scrollY() < range_)
        scrollTo(std::min(list_->scrollY() + step_, range_), 500ms);
}

// current_ is kept, so the next play-all replays the interrupted sentence from this card.
void PracticeScreen::onPauseAll() {
    paused_ = true;
    playingAll_ = false;
    if (current_ >= 0 && current_ < int(cards_.size()))
        cards_[size_t(current_)]->stopOriginalSound();
    Speech::StopPlayAudio();
    StateManager::isPracticeEnabled = true;
}

void PracticeScreen::onOriginalSoundComplete(const PracticeEventData& data) {
    stopAll();
    // An index outside the lists is dropped here, after the sounds have stopped but before
    // anything is counted or logged.
    if (data.idx < 0 || data.idx >= int(listens_->size()))
        return;
    ++(*listens_)[size_t(data.idx)];
    // Logs one listen; the -1 values fill the places in which onRecordComplete passes its
    // recording and score.
    controller_.updateSentenceLog(StateManager::courseId, data.id, 1, -1, -1);
    if (!playingAll_)
        return;
    // With 3 cards, indexes 0 and 1 move on to the next card, while 2 falls through and starts the
    // round again.
    if (current_ < int(cards_.size()) - 1) {
        ++current_;
        playCurrent();
        return;
    }
    current_ = 0;
    scrollTo(0, 1000ms);
    Messager::getInstance().dispatchEvent(PracticeEvent::PLAY_All_COMPLETE);
    playingAll_ = false;
    // paused_ is false during a run, so this call takes the fresh-start path and the loop goes on
    // until a pause or a card change.
    onPlayAll();
}

void PracticeScreen::onRecordComplete(const PracticeEventData& data) {
    if (data.idx < 0 || data.idx >= int(records_->size()))
        return;
    // The count grows with every recording, while the score is overwritten: the lesson's average
    // uses the latest result of each sentence.
    ++(*records_)[size_t(data.idx)];
    (*scores_)[size_t(data.idx)] = data.score;
    controller_.updateSentenceLog(StateManager::courseId, data.id, -1, 1, data.score);
    controller_.saveAudio(StateManager::curriculumId, StateManager::bookId, StateManager::unitId,
                          StateManager::courseId, data.id);
    // The lesson completes once: a further result during the delay only changes the scores it will write.
    if (completing_ || !PracticePasses::finished(*records_))
        return;
    completing_ = true;
    // The logs are written after 1500 ms and the result page opens 500 ms later, 2000 ms after the
    // last needed recording. The inner check skips the jump if another page is current by then.
    Clock::after(COMPLETE_DELAY, *live_, [this] {
        writeCompletion();
        Clock::after(RESULT_DELAY, *live_, [] {
            if (ScreenManager::PAGE_CUR == NAME)
                ScreenManager::gotoScreen(RESULT_SCREEN);
        });
    });
}

// Reached from the delay or from save, whichever comes first; completed_ turns the second call
// into a no-op, so the lesson is logged once.
void PracticeScreen::writeCompletion() {
    if (completed_)
        return;
    completed_ = true;
    controller_.updateLessonLogs(*listens_, *records_, *scores_);
    // The average is taken from the lists as they stand now, so a score that arrived during the
    // delay counts: 80, 85 and 91 give 85.
    controller_.updateScoreState(PracticePasses::average(*scores_));
    StateManager::cleanPracticeState();
    timeoutId().stop();
    Speech::StopPlayAudio();
}

void PracticeScreen::save() {
    // The pupil is leaving: a result that came now would be counted after the counts were saved.
    for (PracticeItem* card : cards_)
        card->endRecording();
    timeoutId().stop();
    Speech::StopPlayAudio();
    // Nothing is stored for a page that was not fully built, a lesson already completed or a
    // lesson without sentences.
    if (!built_ || completed_ || cards_.empty())
        return;
    if (completing_) {
        // Leaving before the completion was written: it is written now, once, and no result page follows.
        writeCompletion();
        return;
    }
    // The order matters: the logs need the full counts, and only the remainder may be stored, or
    // the same pass would be logged again next time. Listens of 3, 1, 2 hold one full pass and are
    // stored as 2, 0, 1. Scores are stored unchanged.
    controller_.updateLessonLogs(*listens_, *records_, *scores_);
    PracticePasses::takeLogged(*listens_);
    PracticePasses::takeLogged(*records_);
    // Stores copies, so later changes to this screen's lists do not reach the saved ones.
    StateManager::savePracticeState(std::make_shared<std::vector<int>>(*listens_),
                                    std::make_shared<std::vector<int>>(*records_),
                                    std::make_shared<std::vector<int>>(*scores_));
}

// Saves before navigating, while the cards and lists still exist. After a login, or with no
// earlier page known, it leads to the unit page.
void PracticeScreen::goBack() {
    ScreenManager::isBack = true;
    save();
    if (StateManager::previousScreen == QStringLiteral("loginScreen") || !ScreenManager::PAGE_UP) {
        ScreenManager::gotoScreen(QStringLiteral("UnitScreen"));
        return;
    }
    const QString target = *ScreenManager::PAGE_UP;
    const auto known = ScreenManager::classObj.find(target);
    // A page name without an entry in classObj is still opened, with a null second argument.
    ScreenManager::gotoScreen(target, known == ScreenManager::classObj.end() ? nullptr : known->second);
}

void PracticeScreen::scrollTo(double y, Millis duration) {
    if (scroll_)
        scroll_->to(y, duration);
}

// Takes the showing apart in dependency order. The back-key hook is cleared while its owner still
// exists, the scroll tween goes before the list it refers to, and the cards are silenced before
// they are removed. The raw pointers are then reset, since the children they pointed at have left
// the screen.
void PracticeScreen::leftStage() {
    if (live_)
        AndroidBackKey::instance().clearPreBack(*live_);
    live_.reset();
    scroll_.reset();
    timeoutId().stop();
    for (PracticeItem* card : cards_)
        card->stopOtherSound();
    controller_.dispose();
    cards_.clear();
    removeChildren();
    foot_ = nullptr;
    list_ = nullptr;
    back_ = nullptr;
    sync_ = nullptr;
    built_ = false;
}

} // namespace oralnest
