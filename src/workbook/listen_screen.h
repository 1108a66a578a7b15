#pragma once

#include "workbook/exercise_screen.h"

#include <QStringList>

#include <vector>

namespace oralnest::workbook {

class PlayItem;

/// What differs between the listening screens beyond their pages.
struct ListenOptions {
    /// "重做" after the audio buttons.
    bool redo = false;
    /// The answer bar in place of the audio bar in answer mode; without it answer mode only hides the bar.
    bool answerBar = true;
    /// The audio bar stays in answer mode, for pages that answer nothing and only tell the pupil to listen.
    bool barInAnswerMode = false;
};

/// The listening screens' layout: the strip 20 below the banner, and the bottom bar the screen's own.
ExerciseLayout listenLayout(double bannerHeight = 130, double stripY = 240, bool stripBackground = false);

/// The common part of listen and choose, number, match and judge: the strip 20 below the 130-high banner,
/// and a bottom bar of audio buttons (one per file the screen names) with an optional "重做", which is
/// rebuilt on every build and hidden in answer mode unless the options keep it. Pages that share a recording
/// with earlier pages play that one, and a page turn lets a shared recording play on.
class ListenScreen : public ExerciseScreen {
public:
    ListenScreen(const QString& name, ListenOptions options, ExerciseLayout layout = listenLayout());
    ~ListenScreen() override;

    UnitTabBar& audioBar() const { return *bar_; }
    /// The labels of the bar's buttons, in order.
    QStringList barLabels() const;
    /// Whether the current sound was started from audio button `index` and is still playing.
    bool playsFrom(int index) const;
    /// False when a page exists at `index` and its question has no audio of its own.
    bool isHaveSound(int index) const;

protected:
    /// The files of the audio buttons; by default one button for the page shown.
    virtual QStringList audioList() const { return {QString()}; }
    virtual QString audioLabel(int index, int count) const;
    /// What audio button `index` plays: by default the page's own audio, else that of the nearest earlier
    /// page that has one ("" when none has).
    virtual QString audioFor(int index) const;
    /// Whether a turn to page `index` lets the sound play on: by default when that page has no audio of its
    /// own.
    virtual bool playsOnAt(int index) const { return !isHaveSound(index); }

    void built() override;
    bool barBelow() const override;
    void pageChanged(int index) override;
    void stopSound() override;
    void playModel() override { play(0); }

private:
    void buildBar();
    /// Whether the audio bar shows in this build.
    bool barShows() const;
    void play(int index);
    void showPlayAll();

    const ListenOptions options_;
    UnitTabBar* bar_;
    QStringList files_;
    std::vector<PlayItem*> icons_;
    int current_ = -1;
    bool turning_ = false;
};

/// The audio files of an exercise's questions: every `mp3` that contains "mp3", in question order.
QStringList exerciseAudio(const PatyVO* exercise);

} // namespace oralnest::workbook
