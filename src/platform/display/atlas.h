#pragma once

#include "platform/display/image.h"
#include "platform/display/texture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace oralnest::display {

/// One picture holding many named regions, described by XML:
///
///     <TextureAtlas imagePath="ui.png">
///         <SubTexture name="back" x="2" y="2" width="40" height="40"/>
///     </TextureAtlas>
///
/// Regions are cut out once, on first use, each into a texture of its own.
class TextureAtlas {
public:
    TextureAtlas() = default;
    TextureAtlas(Texture picture, const QByteArray& xml);
    /// Reads the XML file and the picture that it names beside it; throws std::runtime_error when either is
    /// missing or unreadable.
    static TextureAtlas fromFile(const QString& xmlPath);

    bool has(const QString& name) const { return regions_.contains(name); }
    /// The region's texture; asking for a name that is not there is a programming error and throws
    /// std::out_of_range.
    Texture texture(const QString& name) const;
    QRectF regionOf(const QString& name) const;

    /// A new picture of the region at its own size; each call gives an independent one.
    std::unique_ptr<Image> image(const QString& name) const;
    /// A new nine-slice picture of the region; `grid` is the middle that stretches, in the region's pixels.
    std::unique_ptr<Scale9Image> scale9Image(const QString& name, const QRectF& grid) const;
    /// A new three-slice picture of the region.
    std::unique_ptr<Scale3Image> scale3Image(const QString& name, double keep, double stretch,
                                             Direction direction = Direction::Horizontal) const;
    /// The names of the regions, sorted.
    std::vector<QString> names() const;

private:
    Texture picture_;
    std::map<QString, QRectF> regions_;
    mutable std::map<QString, Texture> cut_;
};

/// Packs pictures into one atlas picture, each with `padding` pixels of its own edge colour around it so that
/// scaled drawing never samples a neighbour. Returns the picture and its XML description.
std::pair<QImage, QByteArray> packAtlas(const std::vector<std::pair<QString, QImage>>& pictures,
                                        const QString& imagePath, int padding = 2, int maxWidth = 2048);

} // namespace oralnest::display
