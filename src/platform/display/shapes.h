#pragma once

#include "platform/display/sprite.h"
#include "platform/display/texture.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <memory>

class QPainter;

namespace oralnest::display {

/// A rectangle of one colour; with alpha 0 it is an invisible area that still takes touches.
class Quad : public Sprite {
public:
    Quad(double width, double height, QColor colour = Qt::white);

    QColor color() const { return colour_; }
    void setColor(QColor colour);

protected:
    bool hitsOwnArea() const override { return true; }
    QSGNode* updatePaintNode(QSGNode* old, QQuickWindow* window) override;

private:
    QColor colour_;
};

/// A straight line: a thin quad turned from `from` towards `to`.
std::unique_ptr<Quad> makeLine(QPointF from, QPointF to, double thickness, QColor colour);

/// Draws simple shapes into a picture, to be shown as a texture.
class Bitmap {
public:
    Bitmap(int width, int height, QColor background = Qt::transparent);

    Bitmap& fillRect(const QRectF& area, QColor colour);
    Bitmap& fillRoundedRect(const QRectF& area, double radiusX, double radiusY, QColor colour);
    Bitmap& fillEllipse(const QRectF& area, QColor colour);
    Bitmap& strokeRect(const QRectF& area, double thickness, QColor colour);
    Bitmap& line(QPointF from, QPointF to, double thickness, QColor colour);
    /// Anything else QPainter can draw, antialiased.
    Bitmap& paint(const std::function<void(QPainter&)>& draw);

    const QImage& image() const { return image_; }
    Texture texture() const { return Texture::fromImage(image_); }

private:
    QImage image_;
};

} // namespace oralnest::display
