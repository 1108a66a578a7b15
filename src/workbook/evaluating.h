#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"
#include "platform/display/texture.h"

#include <QString>

#include <vector>

namespace oralnest::display {
class Image;
}

// The two picture animations of the workbook's audio buttons. They know nothing of sound or scoring: the
// button that owns one starts and stops it.
namespace oralnest::workbook {

/// The ring over an audio button that fills over a playback's length or a recording's time limit. Its
/// picture follows the clock, not the frame count, so it ends on time whatever the frame rate, and it stays
/// full until the owner hides it.
class PicToAnimation : public display::Sprite {
public:
    static inline const QString ATACTIC = QStringLiteral("atactic");

    PicToAnimation();
    ~PicToAnimation() override;

    /// Takes the pictures `picName` followed by 0 to picNum - 1 from the UI atlas.
    void start(int picNum, const QString& animationType, const QString& picName);
    /// Fills the ring over `intervalTime` from now.
    void play(Millis intervalTime);
    /// Shows or hides the ring; hiding empties it and stops the run.
    void showSp(bool value, bool isPause);
    void dispose();

    /// The picture shown now, -1 while the ring is empty or hidden.
    int shownIndex() const { return inner_->visible() ? shown_ : -1; }
    bool running() const { return running_; }

private:
    void onFrame();
    void showPicture(int index);

    std::vector<display::Texture> pictures_;
    QString kind_ = ATACTIC;
    display::Sprite* inner_;
    display::Image* picture_ = nullptr;
    Millis startTime_{0}, duration_{0};
    int index_ = 0;
    int shown_ = -1;
    bool running_ = false;
    Owner frames_;
};

/// The picture cycle over a record button while the engine scores: twelve pictures on a frame-timer entry.
/// A stop keeps its place, so the next play goes on with the picture after the last one shown.
class AuditAnimation : public display::Sprite {
public:
    static constexpr Millis DEFAULT_INTERVAL = 60ms;

    AuditAnimation();
    ~AuditAnimation() override;

    /// Shows itself and starts the cycle; while it plays, a further play does nothing.
    void play(Millis intervalTime = DEFAULT_INTERVAL);
    void stop();
    void destory();

    bool playing() const { return playing_; }
    /// The picture shown now, -1 for none.
    int shownIndex() const { return shown_; }

private:
    void onTimer();

    display::Sprite* inner_;
    display::Image* picture_ = nullptr;
    std::vector<display::Texture> pictures_;
    int shown_ = -1;
    int position_ = 0;
    bool playing_ = false;
};

} // namespace oralnest::workbook
