#pragma once

#include "platform/display/sprite.h"
#include "platform/display/texture.h"

#include <QColor>
#include <QRectF>

#include <optional>

namespace oralnest::display {

/// A texture at its own size, or stretched to the size given.
class Image : public Sprite {
public:
    explicit Image(Texture texture = {});

    const Texture& texture() const { return texture_; }
    void setTexture(Texture texture);
    /// Multiplies the picture by a colour (white shows the colour); none restores it.
    void setColor(std::optional<QColor> colour);
    std::optional<QColor> color() const { return colour_; }

protected:
    bool hitsOwnArea() const override { return true; }
    QSizeF contentSize() const override { return texture_.size(); }
    QSGNode* updatePaintNode(QSGNode* old, QQuickWindow* window) override;
    /// The texture as drawn: tinted when a colour is set.
    const Texture& drawn() const { return colour_ ? tinted_ : texture_; }

private:
    Texture texture_;
    Texture tinted_;
    std::optional<QColor> colour_;
};

/// A skin that stretches its middle and keeps its borders: the parts outside `grid` (a rectangle in the
/// texture's pixels) keep their size along the side that is stretched. Along a side shorter than its two
/// borders, the borders shrink in proportion and the middle vanishes, so the skin stays inside its box.
class Scale9Image : public Image {
public:
    Scale9Image(Texture texture, QRectF grid);
    const QRectF& grid() const { return grid_; }

    /// Where each of the nine cells is drawn, left to right and top to bottom, in own coordinates.
    std::array<QRectF, 9> cells() const;

protected:
    QSGNode* updatePaintNode(QSGNode* old, QQuickWindow* window) override;

private:
    QRectF grid_;
};

enum class Direction { Horizontal, Vertical };

/// A skin stretched along one direction only: the first `keep` units keep their size, the next `stretch`
/// units stretch, and the rest keeps its size; across, the whole picture scales.
class Scale3Image : public Scale9Image {
public:
    Scale3Image(Texture texture, double keep, double stretch, Direction direction = Direction::Horizontal);
};

} // namespace oralnest::display
