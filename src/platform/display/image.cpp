#include "platform/display/image.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNinePatchNode>
#include <QSGTexture>

namespace oralnest::display {

namespace {

/// Holds the node that draws and the texture that it draws, and knows which pixels that texture came from.
class TextureHolder : public QSGNode {
public:
    std::unique_ptr<QSGTexture> texture;
    const void* identity = nullptr;

    /// Uploads the texture anew when the pixels changed; false when there is nothing to draw.
    bool follow(const Texture& source, QQuickWindow* window) {
        if (source.isNull())
            return false;
        if (!texture || identity != source.identity()) {
            texture.reset(window->createTextureFromImage(source.image()));
            texture->setFiltering(QSGTexture::Linear);
            identity = source.identity();
        }
        return true;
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
    auto* holder = static_cast<TextureHolder*>(old);
    if (!holder)
        holder = new TextureHolder;
    if (!holder->follow(drawn(), window)) {
        delete holder;
        return nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(holder->firstChild());
    if (!node) {
        node = window->createImageNode();
        holder->appendChildNode(node);
    }
    node->setTexture(holder->texture.get());
    node->setFiltering(QSGTexture::Linear);
    node->setRect(QRectF(0, 0, width(), height()));
    node->setSourceRect(QRectF(QPointF(), drawn().size()));
    return holder;
}

Scale9Image::Scale9Image(Texture texture, QRectF grid) : Image(std::move(texture)), grid_(grid) {}

std::array<QRectF, 9> Scale9Image::cells() const {
    const double left = grid_.left(), top = grid_.top();
    const double right = texture().width() - grid_.right(), bottom = texture().height() - grid_.bottom();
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
    // A nine-patch node owns its texture, so the holder only remembers which pixels it was given.
    auto* holder = static_cast<TextureHolder*>(old);
    if (drawn().isNull()) {
        delete holder;
        return nullptr;
    }
    if (!holder)
        holder = new TextureHolder;
    auto* node = static_cast<QSGNinePatchNode*>(holder->firstChild());
    if (!node) {
        node = window->createNinePatchNode();
        holder->appendChildNode(node);
    }
    if (holder->identity != drawn().identity()) {
        node->setTexture(window->createTextureFromImage(drawn().image()));
        holder->identity = drawn().identity();
    }
    node->setBounds(QRectF(0, 0, width(), height()));
    node->setDevicePixelRatio(1);
    node->setPadding(grid_.left(), grid_.top(), texture().width() - grid_.right(),
                     texture().height() - grid_.bottom());
    node->update();
    return holder;
}

Scale3Image::Scale3Image(Texture texture, double keep, double stretch, Direction direction)
    : Scale9Image(texture, direction == Direction::Horizontal ? QRectF(keep, 0, stretch, texture.height())
                                                              : QRectF(0, keep, texture.width(), stretch)) {}

} // namespace oralnest::display
