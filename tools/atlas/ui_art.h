#pragma once

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace oralnest::atlas {

/// Every region of the UI atlas, drawn: the skins, icons and backgrounds, and the progress ring's frames.
/// Throws std::runtime_error when a name of the app has no drawing.
std::vector<std::pair<QString, QImage>> drawUiRegions();

/// The frames of the animation atlas: the loading overlay's and the evaluating animation's.
std::vector<std::pair<QString, QImage>> drawAnimationFrames();

/// The launch image at a size in pixels.
QImage drawLaunchImage(int width, int height);
/// The picture of a pupil without one of their own, and the cover of a book without one.
QImage drawDefaultAvatar();
QImage drawDefaultCover();

} // namespace oralnest::atlas
