/*
 * Puts a bar of audio buttons under the exercise pages and keeps each button's icon in step with
 * the sound. A build asks the virtual audioList, audioLabel and audioFor what the buttons are and
 * play, so a derived screen changes the bar without touching the playing code. A tap goes through
 * play, which marks the button in current_; the audio object's events then drive the ring and the
 * reset. stopSound ends it all, except during a page turn to a page that shares the recording.
 */
#include "workbook/listen_screen.h"

#include "content/unit_info.h"
#include "shell/tab_bar.h"
#include "shell/ui_manager.h"
#include "workbook/answer_bar.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"
#include "workbook/play_item.h"

namespace oralnest::workbook {
namespace {

constexpr double BAR_HEIGHT = 90;

constexpr double ICON = BAR_HEIGHT - 40;

} // namespace

ExerciseLayout listenLayout(double bannerHeight, double stripY, bool stripBackground) {
    // The bar is this screen's own; `answerBar` keeps the strip clear of the bottom 90 units.
    return {.bannerHeight = bannerHeight,
            .bannerSize = 30,
            .stripY = stripY,
            .bottomBar = false,
            .stripBackground = stripBackground,
            .answerBar = true};
}

QStringList exerciseAudio(const PatyVO* exercise) {
    QStringList files;
    // A null exercise gives an empty list, and a null question is passed over.
    if (exercise)
        for (const QuestionPtr& question : exercise->childs)
            if (question && question->mp3.contains("mp3"))
                files << question->mp3;
    return files;
}

ListenScreen::ListenScreen(const QString& name, ListenOptions options, ExerciseLayout layout)
    : ExerciseScreen(name, std::move(layout)), options_(options) {
    auto bar = std::make_unique<UnitTabBar>();
    bar->setSize(UiManager::WIDTH, BAR_HEIGHT);
    bar->setGap(1);
    bar->addEventListener(TabBarBase::CHANGE, *this, [this](const DataEvent& event) {
        const QString* tapped = event.get<QString>();
        if (!tapped)
            return;
        const int index = tapped->toInt();
        // Tabs past the files can only be the redo entry that buildBar appends: with two files,
        // tabs 0 and 1 play and tab 2 starts over.
        if (index < files_.size())
            play(index);
        else
            redo();
    });
    bar_ = addChild(std::move(bar));
    audio().addEventListener(ModelAudio::SOUND_END, *this, [this] { showPlayAll(); });
    audio().addEventListener(ModelAudio::SOUND_LENGTH, *this, [this](int length) {
        // The length may be reported while no button is marked, when current_ is -1.
        if (current_ >= 0 && current_ < int(icons_.size()))
            icons_[size_t(current_)]->progress(Millis(length));
    });
}

ListenScreen::~ListenScreen() = default;

QString ListenScreen::audioLabel(int, int) const {
    return UiManager::LABEL_STR;
}

QString ListenScreen::audioFor(int) const {
    // The search starts at the page shown, not at the button's index, and walks back: with audio
    // only on page 0, page 2 plays that of page 0. The upper bound keeps it inside the pages when
    // there are fewer of them than the pager's index suggests.
    for (int index = std::min(pager().currentIndex(), int(pages().size()) - 1); index >= 0; --index) {
        const QuestionPtr& question = pages()[size_t(index)]->vo();
        if (question && !question->mp3.isEmpty())
            return question->mp3;
    }
    return {};
}

bool ListenScreen::isHaveSound(int index) const {
    // A missing page counts as having sound, so that the default playsOnAt does not let a
    // recording run on there.
    if (index < 0 || index >= int(pages().size()))
        return true;
    const QuestionPtr& question = pages()[size_t(index)]->vo();
    return !question || !question->mp3.isEmpty();
}

QStringList ListenScreen::barLabels() const {
    QStringList labels;
    for (const TabEntryView& entry : bar_->buttonAry())
        labels << entry.label;
    return labels;
}

bool ListenScreen::playsFrom(int index) const {
    return audio().playing() && current_ == index;
}

void ListenScreen::built() {
    buildBar();
    bar_->setY(UiManager::HEIGHT - BAR_HEIGHT + UiManager::offetHeight);
    bar_->setVisible(barShows());
    if (!options_.answerBar && answerBar())
        answerBar()->setVisible(false);
    // The bar goes on top of the pages first and the header on top of the bar after it; the order
    // of the two calls decides which covers the other.
    setChildIndex(bar_, numChildren() - 1);
    if (header)
        setChildIndex(header, numChildren() - 1);
}

bool ListenScreen::barShows() const {
    return !UnitInfo::isAnswer || options_.barInAnswerMode;
}

bool ListenScreen::barBelow() const {
    // In answer mode the play bar hides; without an answer bar the pages then reach the bottom.
    return barShows() || options_.answerBar;
}

void ListenScreen::buildBar() {
    // Comes first because stopping resets the old icons through icons_, which setButtonAry is
    // about to replace.
    stopSound();
    files_ = audioList();
    icons_.clear();
    std::vector<TabEntry> entries;
    for (int index = 0; index < files_.size(); ++index) {
        auto icon = std::make_unique<PlayItem>();
        icon->setSide(ICON);
        // The bar's entry takes ownership of the icon; icons_ keeps a bare pointer that is good
        // only until the next build.
        icons_.push_back(icon.get());
        entries.push_back({audioLabel(index, int(files_.size())), std::move(icon)});
    }
    if (options_.redo)
        entries.push_back({QStringLiteral("重做"), nullptr});
    bar_->setButtonAry(std::move(entries));
}

void ListenScreen::play(int index) {
    showPlayAll();
    // Set before the sound starts, so that the length event finds the button whose ring it must
    // fill.
    current_ = index;
    if (index < int(icons_.size())) {
        icons_[size_t(index)]->showPause();
        icons_[size_t(index)]->showProAnimation(true, true);
    }
    // When nothing could be played the pause look is taken back at once.
    if (!audio().play(audioFor(index)))
        showPlayAll();
}

void ListenScreen::showPlayAll() {
    for (PlayItem* icon : icons_)
        icon->showPlay();
}

void ListenScreen::pageChanged(int index) {
    // The flag covers just the base class's handling of the turn, so a stop asked for at other
    // times, as in buildBar, is carried out even on a page without audio.
    turning_ = true;
    ExerciseScreen::pageChanged(index);
    turning_ = false;
}

void ListenScreen::stopSound() {
    // A recording that several pages share plays on while the pupil turns between them.
    if (turning_ && playsOnAt(pager().currentIndex()))
        return;
    audio().stopSound();
    showPlayAll();
    current_ = -1;
}

} // namespace oralnest::workbook
