#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace oralnest::atlas {

/// The app's colours.
namespace colour {
inline const QColor green{0x1A, 0xBB, 0x9B};
inline const QColor greenLight{0x5C, 0xD6, 0xBC};
inline const QColor greenDeep{0x12, 0x96, 0x7C};
inline const QColor greenPale{0xE3, 0xF7, 0xF2};
inline const QColor blue{0x2B, 0x9E, 0xC4};
inline const QColor pink{0xFD, 0x57, 0x6E};
inline const QColor orange{0xFF, 0x99, 0x36};
inline const QColor yellow{0xFF, 0xC8, 0x2E};
inline const QColor purple{0x8E, 0x6C, 0xEF};
inline const QColor grayLight{0xF2, 0xF4, 0xF5};
inline const QColor grayMid{0xDD, 0xE2, 0xE5};
inline const QColor grayLine{0xCF, 0xD1, 0xD2};
inline const QColor grayDark{0x9A, 0xA3, 0xA8};
inline const QColor ink{0x33, 0x33, 0x33};
inline const QColor white{0xFF, 0xFF, 0xFF};
} // namespace colour

/// Pixels per design unit of everything drawn.
inline constexpr double SCALE = 2;

using Drawing = std::function<void(QPainter&)>;

/// A picture `width` x `height` design units, drawn in design units at SCALE pixels each.
QImage draw(double width, double height, const Drawing& drawing);

void roundRect(QPainter& painter, const QRectF& area, double radius, QColor fill);
void roundFrame(QPainter& painter, const QRectF& area, double radius, QColor fill, QColor line,
                double thickness);
void circle(QPainter& painter, QPointF centre, double radius, QColor fill);

/// A glyph of the icon font by its name ("play_arrow", "mic"), fitted into `box`, centred.
void icon(QPainter& painter, const QString& name, const QRectF& box, QColor colour);
/// A colour emoji fitted into `box`, centred.
void emoji(QPainter& painter, const QString& text, const QRectF& box);
/// A text centred in `box`.
void label(QPainter& painter, const QString& text, const QRectF& box, double size, QColor colour,
           bool bold = true, const QString& family = {});

/// A five-pointed star inside `box`.
void star(QPainter& painter, const QRectF& box, QColor fill, QColor line);

/// Makes the fonts that the drawings use known to the painter.
void loadFonts();

} // namespace oralnest::atlas
