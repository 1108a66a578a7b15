#pragma once

#include "base/clock.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"

#include <QString>

#include <vector>

namespace oralnest {

/// The ring over an audio button that fills over the length of a playback or a recording's time limit. It is
/// one picture whose region changes with the clock, so it ends on time whatever the frame rate, and it stays
/// full until the owner hides it.
class PicToAnimation : public display::Sprite {
public:
    static inline const QString ATACTIC = QStringLiteral("atactic");
    static inline const QString NORMAL = QStringLiteral("normal");

    PicToAnimation();
    ~PicToAnimation() override;

    /// Takes the pictures `picName` followed by 0 to picNum - 1 from the UI atlas.
    void start(int picNum, const QString& animationType, const QString& picName);
    /// Fills the ring over `intervalTime` from now, following the clock on every frame.
    void play(Millis intervalTime);
    /// Shows or hides the ring. Hiding clears and stops it; without `isPause` it also starts from empty
    /// again.
    void showSp(bool value, bool isPause);
    void dispose();

    /// The picture shown now, -1 while the ring is empty or hidden.
    int shownIndex() const { return visible_ ? shown_ : -1; }
    bool running() const { return running_; }
    bool showing() const;

private:
    void onFrame();
    void showPicture(int index);
    void applyPicture();

    /// Shared by every ring of the same pictures.
    const std::vector<display::Texture>* pictures_ = nullptr;
    QString kind_ = ATACTIC;
    display::Image* picture_ = nullptr;
    QSizeF size_;
    bool visible_ = false;
    Millis startTime_{0};
    Millis duration_{0};
    int index_ = 0;
    int shown_ = -1;
    bool running_ = false;
    Owner frames_;
};

} // namespace oralnest
