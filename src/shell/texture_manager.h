#pragma once

#include "platform/display/atlas.h"
#include "platform/display/image.h"
#include "shell/texture_names.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

/// A stretchable skin cut from an atlas drawn at a finer scale than the design canvas: it is sized in design
/// units, and its borders keep their design size however it is stretched. It takes touches itself, so a
/// touch on it names the skin, not a part of it.
class SkinImage : public display::Sprite {
public:
    /// `grid` is the centre grid in design units; `pixelsPerUnit` the scale of the atlas picture.
    SkinImage(display::Texture texture, QRectF grid, double pixelsPerUnit);

    /// Multiplies the picture by a colour (white shows the colour); none restores it.
    void setColor(std::optional<QColor> colour) { picture_->setColor(colour); }
    std::optional<QColor> color() const { return picture_->color(); }
    /// The centre grid in design units.
    QRectF grid() const { return grid_; }
    /// The picture as drawn, in atlas pixels; for the display layer's geometry checks.
    const display::Scale9Image& picture() const { return *picture_; }

protected:
    bool hitsOwnArea() const override { return true; }
    QSizeF contentSize() const override;
    void sizeChanged() override;

private:
    QRectF grid_;
    double pixelsPerUnit_;
    display::Scale9Image* picture_;
};

/// The UI atlas: every skin, icon and background of the app, by region name. Callers use the constants.
/// Regions are measured in design units: the picture is drawn at `scale()` pixels per unit, so that it stays
/// sharp on screens wider than the 640 units of the design canvas.
class TextureManager {
public:
#define ORALNEST_TEXTURE_CONSTANT(constant, name) static inline const QString constant = QStringLiteral(name);
    ORALNEST_UI_TEXTURES(ORALNEST_TEXTURE_CONSTANT)
#undef ORALNEST_TEXTURE_CONSTANT

    static inline const QString PROGRESS_RING = QStringLiteral(ORALNEST_PROGRESS_RING_PREFIX);
    static constexpr int PROGRESS_RING_FRAMES = ORALNEST_PROGRESS_RING_FRAMES;
    /// "pro-a00" followed by the frame number, never padded: frame 7 is "pro-a007", frame 42 "pro-a0042".
    static QString progressRingFrame(int frame) {
        return PROGRESS_RING + QString::number(frame);
    }

    /// Every region name that the app asks for: the constants and the progress ring's frames.
    static std::vector<QString> names();

    /// Builds the atlas from "atlas/ui.xml" of the application folder; throws std::runtime_error when it is
    /// missing. Called once at start.
    static void init();
    /// Builds it from another description, for tools and tests.
    static void init(const QString& xmlPath);
    static bool ready();
    static const display::TextureAtlas& atlas();
    /// Atlas pixels per design unit.
    static double scale();

    static bool has(const QString& name);
    /// The region's picture in atlas pixels. An unknown name throws std::out_of_range.
    static display::Texture texture(const QString& name);
    /// The region's own size in design units.
    static QSizeF sizeOf(const QString& name);

    /// A new image of the region at its own size.
    static std::unique_ptr<display::Image> getImage(const QString& name);
    /// A new 9-slice image; `rect` is the centre grid within the region, in design units.
    static std::unique_ptr<SkinImage> getScale9Image(const QString& name, const QRectF& rect);
    /// A new 3-slice image: along `direction` the first `region1` units keep their size, the next `region2`
    /// stretch and the rest keeps its size.
    static std::unique_ptr<SkinImage> getScale3Image(const QString& name, double region1, double region2,
                                                     display::Direction direction);
    static std::unique_ptr<SkinImage> getScale3Image(const QString& name, double region1, double region2,
                                                     const QString& direction = QStringLiteral("horizontal"));

    TextureManager() = delete;
};

/// Reads an atlas description's scale (the `scale` attribute of its root, 1 when absent).
double atlasScale(const QString& xmlPath);

/// An atlas as its manager keeps it: nothing until loaded, then its pictures and the scale its description
/// names.
class AtlasSlot {
public:
    struct Loaded {
        display::TextureAtlas atlas;
        double scale = 1;
    };

    /// `misuse` is the message of a use before the load.
    explicit AtlasSlot(const char* misuse) : misuse_(misuse) {}

    void load(const QString& xmlPath);
    bool ready() const { return loaded_.has_value(); }
    /// Throws std::logic_error before the load.
    const Loaded& get() const;

private:
    /// The description file as last loaded.
    struct Source {
        QString path;
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Source&) const = default;
    };

    const char* misuse_;
    std::optional<Loaded> loaded_;
    Source source_;
};

} // namespace oralnest
