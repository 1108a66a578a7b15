/*
 * Reads named rectangles from an XML description, cuts them out of one shared picture on demand,
 * and also writes such pictures with their descriptions. fromFile finds the picture through the
 * XML and hands both to the constructor, which fills the region table; the functions that make
 * images go through texture(), which fills the cache of cut pieces. packAtlas works the other way
 * round and writes the same element and attribute names that the constructor reads, so the two
 * must change together.
 */
#include "platform/display/atlas.h"

#include <QFileInfo>
#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace oralnest::display {

TextureAtlas::TextureAtlas(Texture picture, const QByteArray& xml) : picture_(std::move(picture)) {
    QXmlStreamReader reader(xml);
    // Continuing at the root without skipping it makes the next call step into its children. Other
    // elements are skipped whole, so the loop then meets their next sibling.
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("TextureAtlas"))
            continue;
        if (reader.name() == QLatin1String("SubTexture")) {
            const auto attributes = reader.attributes();
            // A missing or non-numeric attribute reads as 0.
            const auto number = [&](const char* key) { return attributes.value(key).toDouble(); };
            regions_[attributes.value("name").toString()] =
                QRectF(number("x"), number("y"), number("width"), number("height"));
        }
        reader.skipCurrentElement();
    }
    // Malformed XML ends the loop just as the root's end does, so only this check tells the two
    // apart.
    if (reader.hasError())
        throw std::runtime_error("bad atlas description: " + reader.errorString().toStdString());
}

TextureAtlas TextureAtlas::fromFile(const QString& xmlPath) {
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no atlas description at " + xmlPath.toStdString());
    const QByteArray xml = file.readAll();
    // A first pass over the root element alone, because the picture must be loaded before the
    // constructor can run.
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    const QString imagePath = reader.attributes().value("imagePath").toString();
    // The name is taken relative to the XML's own directory: "skins/ui.xml" naming "ui.png" gives
    // "skins/ui.png".
    const QString picturePath = QFileInfo(xmlPath).dir().filePath(imagePath);
    Texture picture = Texture::fromFile(picturePath);
    if (imagePath.isEmpty() || picture.isNull())
        throw std::runtime_error("no atlas picture at " + picturePath.toStdString());
    return TextureAtlas(std::move(picture), xml);
}

Texture TextureAtlas::texture(const QString& name) const {
    if (const auto cut = cut_.find(name); cut != cut_.end())
        return cut->second;
    const auto region = regions_.find(name);
    if (region == regions_.end())
        throw std::out_of_range("no atlas region " + name.toStdString());
    // Reached only for a known region, so a failed lookup leaves no empty entry in the cache.
    return cut_[name] = picture_.region(region->second);
}

QRectF TextureAtlas::regionOf(const QString& name) const {
    return regions_.at(name);
}

std::vector<QString> TextureAtlas::names() const {
    std::vector<QString> names;
    for (const auto& [name, region] : regions_)
        names.push_back(name);
    return names;
}

std::unique_ptr<Image> TextureAtlas::image(const QString& name) const {
    return std::make_unique<Image>(texture(name));
}

std::unique_ptr<Scale9Image> TextureAtlas::scale9Image(const QString& name, const QRectF& grid) const {
    return std::make_unique<Scale9Image>(texture(name), grid);
}

std::unique_ptr<Scale3Image> TextureAtlas::scale3Image(const QString& name, double keep, double stretch,
                                                       Direction direction) const {
    return std::make_unique<Scale3Image>(texture(name), keep, stretch, direction);
}

namespace {

/// Repeats the outermost pixels of a picture into the padding around it.
void drawPadded(QPainter& painter, const QImage& picture, QPoint at, int padding) {
    const int w = picture.width(), h = picture.height();
    painter.drawImage(QRect(at.x() - padding, at.y(), padding, h), picture, QRect(0, 0, 1, h));
    painter.drawImage(QRect(at.x() + w, at.y(), padding, h), picture, QRect(w - 1, 0, 1, h));
    painter.drawImage(QRect(at.x(), at.y() - padding, w, padding), picture, QRect(0, 0, w, 1));
    painter.drawImage(QRect(at.x(), at.y() + h, w, padding), picture, QRect(0, h - 1, w, 1));
    // Each entry is a corner's offset from the picture, then the pixel that fills it. For a 40 by
    // 30 picture with padding 2, the last one spreads pixel (39, 29) over the 2 by 2 square at
    // offset (40, 30).
    for (const auto& [dx, dy, sx, sy] : {std::tuple{-padding, -padding, 0, 0},
                                         {w, -padding, w - 1, 0},
                                         {-padding, h, 0, h - 1},
                                         {w, h, w - 1, h - 1}})
        painter.drawImage(QRect(at.x() + dx, at.y() + dy, padding, padding), picture, QRect(sx, sy, 1, 1));
    painter.drawImage(at, picture);
}

} // namespace

std::pair<QImage, QByteArray> packAtlas(const std::vector<std::pair<QString, QImage>>& pictures,
                                        const QString& imagePath, int padding, int maxWidth) {
    // Shelves, tallest pictures first.
    std::vector<const std::pair<QString, QImage>*> order;
    for (const auto& each : pictures)
        order.push_back(&each);
    // The sort moves pointers, so the caller's order survives for the XML below. Being stable, it
    // keeps pictures of equal height in that order, and the same input packs the same way each
    // time.
    std::ranges::stable_sort(order, std::greater{}, [](const auto* each) { return each->second.height(); });
    std::map<QString, QRect> placed;
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const auto* each : order) {
        const QSize cell = each->second.size() + QSize(2 * padding, 2 * padding);
        // With maxWidth 100 and padding 2, two 60 by 20 pictures make cells of 64 by 24; 64 + 64
        // exceeds 100, so the second starts a shelf at y = 24 and its pixels lie at (2, 26). The
        // test for x > 0 lets a cell wider than maxWidth have a shelf to itself, and the atlas
        // then grows beyond maxWidth.
        if (x > 0 && x + cell.width() > maxWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        placed[each->first] = QRect(QPoint(x + padding, y + padding), each->second.size());
        x += cell.width();
        shelf = std::max(shelf, cell.height());
        width = std::max(width, x);
    }
    // With no pictures this is still a 1 by 1 image, as a painter cannot begin on an empty one.
    QImage atlas(std::max(width, 1), std::max(y + shelf, 1), QImage::Format_RGBA8888_Premultiplied);
    atlas.fill(Qt::transparent);
    QPainter painter(&atlas);
    // Copies pixels with their alpha instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement("TextureAtlas");
    writer.writeAttribute("imagePath", imagePath);
    for (const auto& [name, picture] : pictures) {
        const QRect at = placed.at(name);
        drawPadded(painter, picture, at.topLeft(), padding);
        writer.writeEmptyElement("SubTexture");
        writer.writeAttribute("name", name);
        writer.writeAttribute("x", QString::number(at.x()));
        writer.writeAttribute("y", QString::number(at.y()));
        writer.writeAttribute("width", QString::number(at.width()));
        writer.writeAttribute("height", QString::number(at.height()));
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return {atlas, xml};
}

} // namespace oralnest::display
