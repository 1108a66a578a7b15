#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

class PlayItem;
class RecordItem;
class UserPlayItem;
class ReadAloudCommand;

/// The base of the three read-aloud screens: pages with a model-audio, a record and an own-recording button
/// each, all driven through the screen's one `ReadAloudCommand`. One action runs at a time, kept by the
/// command's gate `buttonTag`; every page turn, "T_SOUND" and the screen's leaving stop it.
class ReadAloudScreen : public ExerciseScreen {
public:
    explicit ReadAloudScreen(const QString& name);
    ~ReadAloudScreen() override;

    ReadAloudCommand& command() const { return *command_; }

protected:
    void stopSound() override;

private:
    void onStripTouch(const display::TouchEvent& touch);
    void tapped(const QString& kind, display::Sprite& item);
    void onPlay(PlayItem& button);
    void onRecord(RecordItem& button);
    void onUserPlay(UserPlayItem& button);

    std::unique_ptr<ReadAloudCommand> command_;
    Weak<PlayItem> playButton_;
    Weak<RecordItem> recordButton_;
    Weak<UserPlayItem> userButton_;
};

} // namespace oralnest::workbook
