#include "platform/display/image.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace oralnest::display {

namespace {

/// Holds the nodes that draw a picture and the texture that they share with every other node of the window
/// that draws the same picture. It keeps the picture it was given, so that a new one is always told apart.
class TextureHolder : public QSGNode {
public:
    std::shared_ptr<QSGTexture> texture;
    Texture shown;

    /// Takes the window's texture of the picture when it changed; false when there is nothing to draw.
    bool follow(const Texture& source, QQuickWindow* window) {
        if (source.isNull())
            return false;
        if (!texture || shown.identity() != source.identity()) {
            texture = source.uploadedTo(window);
            shown = source;
        }
        return texture != nullptr;
    }

    /// The node of the last frame, or a new one, following `source`; null, with the old node deleted, when
    /// there is nothing to draw.
    static TextureHolder* following(QSGNode* old, const Texture& source, QQuickWindow* window) {
        auto* holder = old ? static_cast<TextureHolder*>(old) : new TextureHolder;
        if (holder->follow(source, window))
            return holder;
        delete holder;
        return nullptr;
    }

    /// The `index`-th image node below the holder, made when missing.
    QSGImageNode* imageNode(int index, QQuickWindow* window) {
        auto* node = static_cast<QSGImageNode*>(childAtIndex(index));
        if (!node) {
            node = window->createImageNode();
            node->setFiltering(QSGTexture::Linear);
            appendChildNode(node);
        }
        if (node->texture() != texture.get())
            node->setTexture(texture.get());
        return node;
    }
};

} // namespace

Image::Image(Texture texture) : texture_(std::move(texture)) {
    setHasContent(true);
    contentChanged();
}

void Image::setTexture(Texture texture) {
    texture_ = std::move(texture);
    if (colour_)
        tinted_ = texture_.tinted(*colour_);
    contentChanged();
    update();
}

void Image::setColor(std::optional<QColor> colour) {
    colour_ = colour;
    tinted_ = colour ? texture_.tinted(*colour) : Texture();
    update();
}

QSGNode* Image::updatePaintNode(QSGNode* old, QQuickWindow* window) {
    TextureHolder* holder = TextureHolder::following(old, drawn(), window);
    if (!holder)
        return nullptr;
    QSGImageNode* node = holder->imageNode(0, window);
    node->setRect(QRectF(0, 0, width(), height()));
    node->setSourceRect(QRectF(QPointF(), drawn().size()));
    return holder;
}

Scale9Image::Scale9Image(Texture texture, QRectF grid) : Image(std::move(texture)), grid_(grid) {}

namespace {

/// The two borders of one side as drawn over `length`: their own sizes while they fit, else shrunk in
/// proportion to share the length, so that no slice is drawn outside the box.
std::pair<double, double> borders(double first, double last, double length) {
    const double both = first + last;
    if (both <= length || both <= 0)
        return {first, last};
    const double shrink = std::max(length, 0.0) / both;
    return {first * shrink, last * shrink};
}

} // namespace

std::array<QRectF, 9> Scale9Image::cells() const {
    const auto [left, right] = borders(grid_.left(), texture().width() - grid_.right(), width());
    const auto [top, bottom] = borders(grid_.top(), texture().height() - grid_.bottom(), height());
    const double xs[] = {0, left, width() - right, width()};
    const double ys[] = {0, top, height() - bottom, height()};
    std::array<QRectF, 9> cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            cells[size_t(row * 3 + column)] =
                QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
    return cells;
}

QSGNode* Scale9Image::updatePaintNode(QSGNode* old, QQuickWindow* window) {
    // Nine image nodes on the one shared texture: a nine-patch node would want a texture of its own.
    TextureHolder* holder = TextureHolder::following(old, drawn(), window);
    if (!holder)
        return nullptr;
    const std::array<QRectF, 9> shown = cells();
    const QSizeF size = drawn().size();
    const double xs[] = {0, grid_.left(), grid_.right(), size.width()};
    const double ys[] = {0, grid_.top(), grid_.bottom(), size.height()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int cell = row * 3 + column;
            QSGImageNode* node = holder->imageNode(cell, window);
            const QRectF& rect = shown[size_t(cell)];
            node->setRect(rect.width() > 0 && rect.height() > 0 ? rect : QRectF());
            node->setSourceRect(QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1])));
        }
    return holder;
}

Scale3Image::Scale3Image(Texture texture, double keep, double stretch, Direction direction)
    : Scale9Image(texture, direction == Direction::Horizontal ? QRectF(keep, 0, stretch, texture.height())
                                                              : QRectF(0, keep, texture.width(), stretch)) {}

} // namespace oralnest::display
