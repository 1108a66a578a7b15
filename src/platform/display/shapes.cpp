/*
 * Offers two ways to draw plain shapes. Quad is a sprite backed by a scene graph rectangle, which
 * makeLine turns into a line by rotating it. Bitmap paints into a QImage in memory, where each
 * call draws over the earlier ones and returns the bitmap for chaining.
 */
#include "platform/display/shapes.h"

#include <QLineF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace oralnest::display {

Quad::Quad(double width, double height, QColor colour) : colour_(colour) {
    setHasContent(true);
    setSize(width, height);
}

void Quad::setColor(QColor colour) {
    colour_ = colour;
    update();
}

QSGNode* Quad::updatePaintNode(QSGNode* old, QQuickWindow* window) {
    auto* node = static_cast<QSGRectangleNode*>(old);
    // The node is made on the first call and handed back as `old` later, so only its size and
    // colour are set again.
    if (!node)
        node = window->createRectangleNode();
    node->setRect(QRectF(0, 0, width(), height()));
    node->setColor(colour_);
    return node;
}

std::unique_ptr<Quad> makeLine(QPointF from, QPointF to, double thickness, QColor colour) {
    const QLineF line(from, to);
    auto quad = std::make_unique<Quad>(line.length(), thickness, colour);
    quad->setPivot(0, thickness / 2);
    quad->setPosition(from.x(), from.y());
    // QLineF counts angles counterclockwise, hence the minus. A line from (0,0) to (0,10) has
    // angle 270 and is turned by -270, which points it down. The pivot halfway down the left edge
    // centres the thickness on the line.
    quad->setRotation(-line.angle());
    return quad;
}

Bitmap::Bitmap(int width, int height, QColor background)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGBA8888_Premultiplied) {
    image_.fill(background);
}

Bitmap& Bitmap::paint(const std::function<void(QPainter&)>& draw) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return *this;
}

Bitmap& Bitmap::fillRect(const QRectF& area, QColor colour) {
    return paint([&](QPainter& p) { p.fillRect(area, colour); });
}

Bitmap& Bitmap::fillRoundedRect(const QRectF& area, double radiusX, double radiusY, QColor colour) {
    return paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(area, radiusX, radiusY);
    });
}

Bitmap& Bitmap::fillEllipse(const QRectF& area, QColor colour) {
    return paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(area);
    });
}

Bitmap& Bitmap::strokeRect(const QRectF& area, double thickness, QColor colour) {
    return paint([&](QPainter& p) {
        p.setPen(QPen(colour, thickness));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the thickness: a 100 by 50
        // area with thickness 4 is traced as 96 by 46, keeping the stroke inside.
        p.drawRect(area.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2));
    });
}

Bitmap& Bitmap::line(QPointF from, QPointF to, double thickness, QColor colour) {
    return paint([&](QPainter& p) {
        // Round caps reach half the thickness beyond both ends.
        p.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
    });
}

} // namespace oralnest::display
