#include "platform/display/texture.h"

#include "base/background.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace oralnest::display {

namespace {

QImage decode(QIODevice& device) {
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

Texture Texture::fromImage(QImage image) {
    Texture texture;
    if (!image.isNull())
        texture.data_ =
            std::make_shared<const Data>(Data{image.convertToFormat(QImage::Format_RGBA8888_Premultiplied)});
    return texture;
}

Texture Texture::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromImage(decode(file));
}

Texture Texture::fromBytes(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return fromImage(decode(buffer));
}

void Texture::decodeInBackground(QByteArray bytes, const Owner& owner, std::function<void(Texture)> done) {
    runInBackground(
        owner,
        [bytes = std::move(bytes)]() mutable {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            return decode(buffer);
        },
        [done = std::move(done)](QImage image) { done(fromImage(std::move(image))); });
}

const QImage& Texture::image() const {
    static const QImage none;
    return data_ ? data_->image : none;
}

Texture Texture::region(const QRectF& area) const {
    if (isNull())
        return {};
    return fromImage(data_->image.copy(area.toAlignedRect() & data_->image.rect()));
}

Texture Texture::tinted(const QColor& colour) const {
    if (isNull())
        return {};
    QImage image = data_->image;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), colour);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, data_->image);
    painter.end();
    return fromImage(std::move(image));
}

} // namespace oralnest::display
