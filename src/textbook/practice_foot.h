#pragma once

#include "platform/display/sprite.h"

namespace oralnest {

namespace display {
class Image;
class TextField;
} // namespace display

/// The bar under the sentence list that plays every model recording in a loop, or pauses it.
class PracticeFoot : public display::Sprite {
public:
    static constexpr double WIDTH = 640, HEIGHT = 90;
    static inline const QString PLAY_ALL_TEXT = QStringLiteral("循环播放");
    static inline const QString PAUSE_ALL_TEXT = QStringLiteral("全部暂停");

    PracticeFoot();

    void showPlayAll();
    void showPauseAll();

    display::Image* playAll = nullptr;
    display::Image* pauseAll = nullptr;
    display::TextField* txt = nullptr;

private:
    void onTouch(const display::TouchEvent& event);
};

} // namespace oralnest
