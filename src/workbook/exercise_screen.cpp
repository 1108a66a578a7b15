/*
 * Runs one workbook exercise as a strip of question pages with a banner, a pager and bottom bars
 * around it. The constructor makes the lasting parts and connects their events; `update` replaces
 * the pages at each build from what `LibraryData` holds under the screen's name. While building,
 * `pending_` owns the new pages until `container` takes them over, and `pages_` keeps plain
 * pointers for the pager, the answer bar and playback. `destory` therefore has to empty `pages_`
 * whenever the pages go. A page turn arrives at `pageChanged`, which renews the counter and the
 * answer bar and stops the sound.
 */
#include "workbook/exercise_screen.h"

#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "shell/tab_bar.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "workbook/answer_bar.h"
#include "workbook/banner.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/play_item.h"

namespace oralnest::workbook {
namespace {

// Places both bars and shortens the strip by the same amount, so that the strip ends where a bar
// begins.
constexpr double BAR_HEIGHT = 90;

} // namespace

ExerciseScreen::ExerciseScreen(const QString& name, ExerciseLayout layout)
    : ScreenBaseQX(nullptr, nullptr, name), layout_(std::move(layout)), name_(name) {
    audio_ = std::make_unique<ModelAudio>();
    if (layout_.stripBackground) {
        auto backing = TextureManager::getImage(TextureManager::RECT_BLACK);
        backing->setAlpha(0.06);
        stripBackground_ = addChild(std::move(backing));
    }
    banner_ =
        addChild(std::make_unique<UnitTitle>("1", QString(), "1", layout_.bannerHeight, layout_.bannerSize));
    banner_->setY(TITLEHEIGHT);
    answer_ = addChild(std::make_unique<Answer>());
    answer_->setVisible(false);
    if (layout_.bottomBar) {
        auto bar = std::make_unique<UnitTabBar>();
        bar->setSize(UiManager::WIDTH, BAR_HEIGHT);
        bar->setGap(1);
        // The play button with its progress ring sits inside the bar's white button.
        auto icon = std::make_unique<PlayItem>();
        icon->setSide(BAR_HEIGHT - 40);
        // The plain pointer is taken before the button moves into `entries`, because the audio
        // events reach it only through `playItem_`. It stays null in a layout without a bottom
        // bar, hence the checks before each use.
        playItem_ = icon.get();
        std::vector<TabEntry> entries;
        entries.push_back({layout_.playLabel, std::move(icon)});
        if (layout_.redoButton)
            entries.push_back({QStringLiteral("重做"), nullptr});
        bar->setButtonAry(std::move(entries));
        bar->addEventListener(TabBarBase::CHANGE, *this, [this](const DataEvent& event) {
            const QString* index = event.get<QString>();
            // The index arrives as text and follows the order of `entries`: "0" is the play entry,
            // "1" the redo entry, which exists only with `redoButton`.
            if (index && *index == "0")
                playModel();
            else if (index && *index == "1")
                redo();
        });
        bottomBar_ = addChild(std::move(bar));
    }
    // The callbacks read `pages_` at each call, so a rebuild needs no new pager. An index outside
    // the strip gives null instead of reading past the end.
    pager_ = std::make_unique<UnitScrolling>(
        *container, [this] { return int(pages_.size()); },
        [this](int index) {
            return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)]->vo() : nullptr;
        });
    pager_->addEventListener(UnitScrolling::CHANGE, *this, [this](int index) { pageChanged(index); });
    audio_->addEventListener(ModelAudio::SOUND_LENGTH, *this, [this](int length) {
        if (playItem_)
            playItem_->progress(Millis(length));
    });
    audio_->addEventListener(ModelAudio::SOUND_END, *this, [this] {
        if (playItem_)
            playItem_->showPlay();
    });
    UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, *this, [this] { stopSound(); });
}

// Defined here because the header only forward-declares `UnitScrolling` and `ModelAudio`, and a
// `unique_ptr` needs the complete type to delete its object.
ExerciseScreen::~ExerciseScreen() = default;

std::shared_ptr<const PatyVO> ExerciseScreen::exercise() const {
    const auto& slots = LibraryData::librarys();
    const auto found = slots.find(name_);
    return found == slots.end() ? nullptr : found->second;
}

// With the default `stripY` of 230 and a bar below, this is the screen height plus `offetHeight`
// less 320 (230 + 90); without a bar, less 230.
double ExerciseScreen::stripHeight() const {
    return UiManager::HEIGHT - layout_.stripY - (barBelow() ? BAR_HEIGHT : 0) + UiManager::offetHeight;
}

ExercisePage* ExerciseScreen::currentPage() const {
    const int index = pager_->currentIndex();
    return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

void ExerciseScreen::refresh(const QVariant& data) {
    destory();
    update();
    bool isPage = false;
    const int page = data.toInt(&isPage);
    // Reopens a given page only when the data converts to a number, the unit is listed in `reDo`
    // and the page exists in the new build. The range can be checked only after `update`, since
    // `destory` left `pages_` empty.
    if (isPage && UnitInfo::reDo.contains(QString::number(UnitInfo::unitID)) && page >= 0 &&
        page < int(pages_.size())) {
        pager_->setCurrentIndex(page);
        pageChanged(page);
    }
}

void ExerciseScreen::update() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    setScale(UiManager::scale);
    // After `refresh` this second teardown finds nothing to do, but it keeps old pages from piling
    // up when `update` runs by itself.
    destory();
    container->setY(layout_.stripY);
    container->setHeight(stripHeight());
    if (stripBackground_) {
        stripBackground_->setSize(UiManager::WIDTH, stripHeight());
        stripBackground_->setY(layout_.stripY);
    }
    title(UnitInfo::unitTitle, true, false, true);
    setBG();

    const std::shared_ptr<const PatyVO> shown = exercise();
    if (shown)
        buildPages(*shown, stripHeight());
    pager_->channel(int(pages_.size()) - 1);
    // Ownership passes to the container here, in strip order; the pointers in `pages_` stay valid
    // because the page objects themselves do not move.
    for (std::unique_ptr<ExercisePage>& page : std::exchange(pending_, {}))
        container->addChild(std::move(page));
    container->refreshContentSize();
    container->setScrollX(pager_->currentIndex() * UnitScrolling::PAGE_WIDTH);

    const int count = int(pages_.size());
    banner_->changeTitle(UnitInfo::titleName);
    banner_->setTotalOrder(count);
    // The pager counts from 0 and the banner from 1. The upper limit keeps the counter at 0 when
    // the exercise has no pages.
    banner_->updateOrder(std::min(pager_->currentIndex() + 1, count));
    banner_->initPosition();
    UiManager::hideMenu();
    placeBars();
    built();
}

void ExerciseScreen::buildPages(const PatyVO& shown, double height) {
    for (const QuestionPtr& question : shown.childs)
        addPage(makePage(height), question);
}

ExercisePage& ExerciseScreen::addPage(std::unique_ptr<ExercisePage> page, const QuestionPtr& question) {
    ExercisePage* made = page.get();
    // The position comes from the count before this page is added: the first page lies at 0, the
    // third at two page widths. `update` scrolls by the same multiple of the index.
    made->setX(double(pages_.size()) * UnitScrolling::PAGE_WIDTH);
    pages_.push_back(made);
    pending_.push_back(std::move(page));
    // Must come before `setItem`, since a page may read `num` while filling itself, as
    // `WordBankPage` does for its content width.
    if (const std::shared_ptr<const PatyVO> shown = exercise(); shown && question)
        question->num = int(shown->childs.size());
    made->setItem(question);
    return *made;
}

void ExerciseScreen::placeBars() {
    const double y = UiManager::HEIGHT - BAR_HEIGHT + UiManager::offetHeight;
    const bool answerMode = layout_.answerBar && UnitInfo::isAnswer;
    answer_->setY(y);
    answer_->setVisible(answerMode);
    if (bottomBar_) {
        bottomBar_->setY(y);
        bottomBar_->setVisible(!answerMode);
    }
    // Each call moves a child to the last place, so the order of the calls sets the stacking:
    // strip, banner, bottom bar, answer bar, then header on top.
    setChildIndex(container, numChildren() - 1);
    setChildIndex(banner_, numChildren() - 1);
    if (bottomBar_)
        setChildIndex(bottomBar_, numChildren() - 1);
    setChildIndex(answer_, numChildren() - 1);
    if (header)
        setChildIndex(header, numChildren() - 1);
    fillAnswerBar(pager_->currentIndex());
}

void ExerciseScreen::fillAnswerBar(int index) {
    const bool inRange = index >= 0 && index < int(pages_.size());
    // An index without a page passes an empty list, so the answers of an earlier page do not
    // linger.
    answer_->getAnswer(inRange ? pages_[size_t(index)]->answers() : QStringList());
}

void ExerciseScreen::pageChanged(int index) {
    banner_->updateOrder(index + 1);
    fillAnswerBar(index);
    stopSound();
}

void ExerciseScreen::playModel() {
    ExercisePage* page = currentPage();
    if (!page || !page->vo())
        return;
    // The button shows its pause mark and ring before the audio starts, so that the audio's length fills
    // the ring; it returns to play when there is nothing to play.
    if (playItem_) {
        playItem_->showPause();
        playItem_->showProAnimation(true, true);
    }
    if (!audio_->play(page->vo()->mp3) && playItem_)
        playItem_->showPlay();
}

void ExerciseScreen::stopSound() {
    audio_->stopSound();
    if (playItem_)
        playItem_->showPlay();
}

void ExerciseScreen::redo() {
    for (ExercisePage* page : pages_)
        page->clearData();
}

void ExerciseScreen::nextPractice() {
    pager_->scorll_L();
}

void ExerciseScreen::leftStage() {
    destory();
    stopSound();
}

void ExerciseScreen::destory() {
    // `pages_` is emptied before any page is torn down, so code that runs during the teardown
    // finds no page through it.
    std::vector<ExercisePage*> old = std::exchange(pages_, {});
    for (ExercisePage* page : old) {
        page->destory();
        page->removeFromParent();
    }
    // Comes after the loop because, in an unfinished build, `pending_` still owns pages that the
    // loop's pointers refer to.
    pending_.clear();
}

} // namespace oralnest::workbook
