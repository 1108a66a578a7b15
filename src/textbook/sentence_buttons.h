#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

#include <QString>

namespace oralnest {

class AuditAnimation;
class PicToAnimation;
class SkinImage;

/// The side of a card's buttons, in design units.
inline constexpr double SENTENCE_BUTTON_SIZE = 80;

/// A card button: pictures of which exactly one shows, and the progress ring above them.
class PracticeItemButton : public display::Sprite {
public:
    PracticeItemButton();

    /// Runs the ring over `ms`.
    void progress(Millis ms);
    /// Shows or hides the ring; hiding clears and stops it and, without `isPause`, starts it from empty.
    void showProAnimation(bool value, bool isPause);
    PicToAnimation& ring() const { return *ring_; }
    /// The name of the picture shown now.
    const QString& shownPicture() const { return shown_; }

protected:
    bool hitsOwnArea() const override { return true; }
    /// Shows the picture of that name only.
    void showOnly(const QString& name);
    display::Sprite* pictures() const { return pictures_; }
    /// The picture of that name, made the first time it is shown.
    virtual std::unique_ptr<display::Sprite> makePicture(const QString& name);

private:
    display::Sprite* pictures_;
    PicToAnimation* ring_;
    QString shown_;
};

/// Plays or pauses the model recording of a sentence.
class PracticeItemOriginalButton : public PracticeItemButton {
public:
    PracticeItemOriginalButton();
    void showPlay();
    void showPlayGreen();
    void showPause();
};

/// Replays the pupil's own recording; its play picture is the pupil's picture with an arrow over it.
class PracticeItemUserButton : public PracticeItemButton {
public:
    static inline const QString AVATAR = QStringLiteral("avatar");

    PracticeItemUserButton();
    void showPlay();
    void showPlayGreen();
    void showPause();

protected:
    std::unique_ptr<display::Sprite> makePicture(const QString& name) override;
};

/// Starts a recording; shows the evaluating animation while the engine scores it.
class PracticeItemRecordButton : public PracticeItemButton {
public:
    PracticeItemRecordButton();
    /// Idle: stops the animation, hides and resets the ring, shows "record".
    void showFinish();
    /// Recording: stops the animation, shows the ring and "finish".
    void showPause();
    void showProgress(Millis ms) { progress(ms); }
    void audit();
    AuditAnimation& animation() const { return *audit_; }

private:
    AuditAnimation* audit_;
};

/// A card's background: white while the card has the focus, grey at half opacity otherwise.
class PracticeItemBg : public display::Sprite {
public:
    static constexpr double WIDTH = 583;
    static constexpr double EXTRA_HEIGHT = 195;

    explicit PracticeItemBg(double textHeight);
    void setFocused(bool focused);
    bool focused() const;

private:
    SkinImage* white_;
    SkinImage* grey_;
};

} // namespace oralnest
