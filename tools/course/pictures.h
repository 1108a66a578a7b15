#pragma once

#include "course/source.h"

#include <QByteArray>
#include <QImage>

namespace oralnest::course {

/// Side of the square pictures that exercises and lessons show.
inline constexpr int pictureSide = 256;

/// Emoji (or a short word) drawn as large as fits into a square, on a transparent ground (white for JPEG).
QImage drawPicture(const QString& drawing, bool opaque, int side = pictureSide);

/// A book's cover on the grade and book-choice screens; the lower band stays plain for the tile's label.
QImage bookCover(const Book& book, bool workbook);

/// A textbook unit's card picture: its top stays under the card's name strip.
QImage unitCover(const Book& book, const Unit& unit);

/// What a unit card shows until its package is on the device.
QImage placeholderUnitCover();

/// The letters picture of the login screen.
QImage lettersPicture();

/// The settings icon of the bottom menu.
QImage settingsIcon();

/// The tile picture among the start-up assets.
QImage tilePicture();

/// PNG or JPEG bytes, chosen by the file name's suffix.
QByteArray encodePicture(const QImage& image, const QString& fileName);

} // namespace oralnest::course
