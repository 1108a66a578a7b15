#pragma once

#include "platform/display/sprite.h"

#include <QString>

namespace oralnest {

namespace display {
class Image;
class TextField;
} // namespace display

/// What the disc shows for a score, and the feedback sound that goes with it.
struct ScoreLook {
    QString picture;
    QString sound; ///< the file's name in the storage folder's "assets/"
    bool operator==(const ScoreLook&) const = default;
};

/// Level mode: one of five level pictures. Scores outside 0 to 100 take the nearest band.
ScoreLook levelLook(int score);
/// Number mode: the score on a pink, orange or green disc.
ScoreLook numberLook(int score);

/// The textbook's score display: a number on a coloured disc, or a level picture, by the pupil's setting,
/// with an optional feedback sound.
class PracticeItemScore : public display::Sprite {
public:
    /// 0 stands for the default, 32.
    explicit PracticeItemScore(int radius = 0);

    /// Shows the score in the mode the setting asks for now; with `sound`, plays the band's feedback sound.
    void show(int score, bool background = true, bool sound = false);
    void dispose();

    int radius() const { return radius_; }
    /// The atlas name of the picture shown, empty before the first show.
    const QString& pictureName() const { return pictureName_; }
    /// The number shown, or one blank.
    QString text() const;

private:
    void replacePicture(const QString& name);

    int radius_;
    display::Image* picture_ = nullptr;
    display::TextField* text_ = nullptr;
    QString pictureName_;
};

} // namespace oralnest
