/*
 * Connects the audio buttons of the shown page with the screen's single command. A touch on the
 * strip is narrowed down to an item and, if the command's gate is open, to a handler that closes
 * the gate, remembers the button, changes its look and starts the command. Length and audit events
 * go to the remembered button, end functions restore its idle look, and stopSound resets buttons,
 * command and gate together.
 */
#include "workbook/read_aloud_screen.h"

#include "platform/display/scroll_container.h"
#include "shell/ui_manager.h"
#include "workbook/read_aloud_command.h"
#include "workbook/record_item.h"
#include "workbook/user_play_item.h"

namespace oralnest::workbook {
namespace {

ExerciseLayout readAloudLayout() {
    return {.stripY = 240, .bottomBar = false, .stripBackground = false};
}

/// The tappable item that a touched picture belongs to, with its kind; none above the strip.
std::pair<display::Sprite*, QString> itemOf(display::Sprite* touched, const display::Sprite& strip) {
    // The touch may land on a picture deep inside a button, so the search climbs through the
    // parents. An item without an id does not end it.
    for (display::Sprite* at = touched; at && at != &strip; at = at->parent())
        if (const auto* item = dynamic_cast<const IItem*>(at); item && item->id())
            return {at, *item->id()};
    return {nullptr, {}};
}

} // namespace

ReadAloudScreen::ReadAloudScreen(const QString& name)
    : ExerciseScreen(name, readAloudLayout()), command_(std::make_unique<ReadAloudCommand>()) {
    // The events carry only a time in milliseconds, so the button they belong to comes from the
    // handle set by the last tap; without such a button they are dropped.
    command_->addEventListener(ReadAloudCommand::SOUND_LENGTH, *this, [this](int ms) {
        if (PlayItem* button = playButton_.get())
            button->progress(Millis(ms));
    });
    command_->addEventListener(ReadAloudCommand::RECORD_LENGTH, *this, [this](int ms) {
        if (RecordItem* button = recordButton_.get())
            button->progress(Millis(ms));
    });
    command_->addEventListener(ReadAloudCommand::USERSOUND_LENGTH, *this, [this](int ms) {
        if (UserPlayItem* button = userButton_.get())
            button->progress(Millis(ms));
    });
    command_->addEventListener(ReadAloudCommand::AUDIT, *this, [this](int) {
        if (RecordItem* button = recordButton_.get())
            button->audit();
    });
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onStripTouch(touch); });
}

// Defined here because the unique_ptr's deleter needs the complete ReadAloudCommand, which the
// header only declares.
ReadAloudScreen::~ReadAloudScreen() = default;

void ReadAloudScreen::onStripTouch(const display::TouchEvent& touch) {
    if (!UiManager::isClick(*container, touch))
        return;
    const auto [item, kind] = itemOf(touch.target, *container);
    // A tap while an action runs is dropped, not queued: with `buttonTag` at "RecordItem", a tap
    // on the model audio reaches no handler.
    if (item && command_->buttonTag.isEmpty())
        tapped(kind, *item);
}

void ReadAloudScreen::tapped(const QString& kind, display::Sprite& item) {
    if (kind == UserPlayItem::ID) {
        if (auto* button = dynamic_cast<UserPlayItem*>(&item); button && button->showing())
            onUserPlay(*button);
    } else if (kind == PlayItem::ID) {
        if (auto* button = dynamic_cast<PlayItem*>(&item))
            onPlay(*button);
    } else if (kind == RecordItem::ID) {
        if (auto* button = dynamic_cast<RecordItem*>(&item))
            onRecord(*button);
    }
}

void ReadAloudScreen::onPlay(PlayItem& button) {
    command_->buttonTag = PlayItem::ID;
    playButton_ = &button;
    button.showPause();
    command_->playOriginalSound(button.vo ? button.vo->mp3 : QString());
    // The closure holds a weak handle because the button may be gone when the sound ends; a raw
    // pointer would then dangle.
    command_->playEndFunc = [weak = Weak<PlayItem>(&button)] {
        if (PlayItem* shown = weak.get())
            shown->showPlay();
    };
    button.showProAnimation(true, true);
    button.command = command_.get();
}

void ReadAloudScreen::onRecord(RecordItem& button) {
    // Leaves before the gate is closed: with no recording started, no end would come to open it
    // again.
    if (!button.vo)
        return;
    command_->buttonTag = RecordItem::ID;
    recordButton_ = &button;
    button.showRecordFinish();
    command_->recordSound(button.vo);
    command_->recordEndFunc = [weak = Weak<RecordItem>(&button)] {
        if (RecordItem* shown = weak.get())
            shown->showRecord();
    };
    button.command = command_.get();
}

void ReadAloudScreen::onUserPlay(UserPlayItem& button) {
    command_->buttonTag = UserPlayItem::ID;
    userButton_ = &button;
    button.showPause();
    command_->playUserSound(button.vo);
    command_->userPlayEndFunc = [weak = Weak<UserPlayItem>(&button)] {
        if (UserPlayItem* shown = weak.get())
            shown->showPlay();
    };
    button.showProAnimation(true, true);
    button.command = command_.get();
}

void ReadAloudScreen::stopSound() {
    if (PlayItem* button = playButton_.get())
        button->showPlay();
    if (RecordItem* button = recordButton_.get())
        button->showRecord();
    if (UserPlayItem* button = userButton_.get())
        button->showPlay();
    command_->stopSound();
    command_->isStop = true;
    // Cleared here as well as by the buttons, so the gate opens even when none of the remembered
    // buttons is left.
    command_->buttonTag.clear();
}

} // namespace oralnest::workbook
