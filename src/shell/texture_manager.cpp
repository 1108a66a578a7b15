/*
 * Loads the UI atlas once and cuts images from it, converting between atlas pixels and design
 * units. init fills the one AtlasSlot that the static getters share, and a getter that needs the
 * atlas throws if it comes first. Sizes going out are divided by the atlas scale, while SkinImage
 * multiplies its grid and size by it and shrinks the picture back.
 */
#include "shell/texture_manager.h"

#include "platform/system/folders.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <stdexcept>

namespace oralnest {

namespace {

// Built on first use, so code running during static initialisation can reach it without depending
// on the order of files.
AtlasSlot& slot() {
    static AtlasSlot atlas("the UI atlas is used before TextureManager::init");
    return atlas;
}

const AtlasSlot::Loaded& require() {
    return slot().get();
}

} // namespace

void AtlasSlot::load(const QString& xmlPath) {
    // A start-up that follows another in the same process finds the same shipped files: what is loaded is
    // kept, since pictures still shown from the first share its pixels and would otherwise hold a second
    // copy.
    const QFileInfo file(xmlPath);
    Source source{file.absoluteFilePath(), file.lastModified(), file.size()};
    // The same path, modification time and size count as the same file; a change in one of them
    // loads the atlas anew.
    if (loaded_ && source == source_)
        return;
    // Both parts are read before loaded_ is assigned, and source_ is set last. If reading throws,
    // the earlier atlas and its source stay paired, and the next call tries again.
    loaded_ = Loaded{display::TextureAtlas::fromFile(xmlPath), atlasScale(xmlPath)};
    source_ = std::move(source);
}

const AtlasSlot::Loaded& AtlasSlot::get() const {
    if (!loaded_)
        throw std::logic_error(misuse_);
    return *loaded_;
}

// Falls back to 1 when the file cannot be opened, has no root element, or gives a scale that is
// missing, not a number, zero or negative. The result is therefore above zero and can be divided
// by.
double atlasScale(const QString& xmlPath) {
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement())
        return 1;
    bool ok = false;
    const double scale = reader.attributes().value("scale").toDouble(&ok);
    return ok && scale > 0 ? scale : 1;
}

SkinImage::SkinImage(display::Texture texture, QRectF grid, double pixelsPerUnit)
    : grid_(grid), pixelsPerUnit_(pixelsPerUnit) {
    // At 2 pixels per unit a grid of (5, 5, 40, 40) becomes (10, 10, 80, 80) in the picture, and
    // the scale of 1/2 below shows its 10-pixel borders as 5 units again.
    const QRectF pixelGrid(grid.x() * pixelsPerUnit, grid.y() * pixelsPerUnit, grid.width() * pixelsPerUnit,
                           grid.height() * pixelsPerUnit);
    picture_ = make<display::Scale9Image>(std::move(texture), pixelGrid);
    picture_->setScale(1 / pixelsPerUnit);
    picture_->setTouchable(false);
}

QSizeF SkinImage::contentSize() const {
    return picture_->texture().size() / pixelsPerUnit_;
}

void SkinImage::sizeChanged() {
    // The picture's size is set before its own scale applies: a skin 100 units wide at scale 2
    // makes it 200 wide, drawn as 100.
    picture_->setSize(width() * pixelsPerUnit_, height() * pixelsPerUnit_);
}

std::vector<QString> TextureManager::names() {
    // The macro expands the same list that declares the constants in the class, so a texture added
    // there appears here too.
    std::vector<QString> names{
#define ORALNEST_TEXTURE_NAME(constant, name) QStringLiteral(name),
        ORALNEST_UI_TEXTURES(ORALNEST_TEXTURE_NAME)
#undef ORALNEST_TEXTURE_NAME
    };
    for (int frame = 0; frame < PROGRESS_RING_FRAMES; ++frame)
        names.push_back(progressRingFrame(frame));
    return names;
}

void TextureManager::init() {
    init(Folders::application().filePath(QStringLiteral("atlas/ui.xml")));
}

void TextureManager::init(const QString& xmlPath) {
    slot().load(xmlPath);
}

bool TextureManager::ready() {
    return slot().ready();
}

const display::TextureAtlas& TextureManager::atlas() {
    return require().atlas;
}

double TextureManager::scale() {
    return require().scale;
}

bool TextureManager::has(const QString& name) {
    return require().atlas.has(name);
}

display::Texture TextureManager::texture(const QString& name) {
    return require().atlas.texture(name);
}

QSizeF TextureManager::sizeOf(const QString& name) {
    return require().atlas.regionOf(name).size() / scale();
}

std::unique_ptr<display::Image> TextureManager::getImage(const QString& name) {
    auto image = std::make_unique<display::Image>(texture(name));
    // A region of 200 by 100 pixels at scale 2 gives an image of 100 by 50 units.
    const QSizeF size = image->texture().size() / scale();
    image->setSize(size.width(), size.height());
    return image;
}

std::unique_ptr<SkinImage> TextureManager::getScale9Image(const QString& name, const QRectF& rect) {
    return std::make_unique<SkinImage>(texture(name), rect, scale());
}

std::unique_ptr<SkinImage> TextureManager::getScale3Image(const QString& name, double region1, double region2,
                                                          display::Direction direction) {
    const QSizeF size = sizeOf(name);
    // The grid spans the whole region across the stretch, leaving no fixed border there. For a
    // region 100 wide, region1 20 and region2 60 keep 20 units at the left and 20 at the right.
    const QRectF grid = direction == display::Direction::Horizontal
                            ? QRectF(region1, 0, region2, size.height())
                            : QRectF(0, region1, size.width(), region2);
    return getScale9Image(name, grid);
}

std::unique_ptr<SkinImage> TextureManager::getScale3Image(const QString& name, double region1, double region2,
                                                          const QString& direction) {
    return getScale3Image(name, region1, region2,
                          direction == QLatin1String("vertical") ? display::Direction::Vertical
                                                                 : display::Direction::Horizontal);
}

} // namespace oralnest
