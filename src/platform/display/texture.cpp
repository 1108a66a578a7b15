/*
 * Decodes pictures into one pixel format and shares the pixels between handles through a
 * reference-counted Data. The factories and the operations that derive a picture all end in
 * fromImage(), so a handle with data holds premultiplied RGBA and a failed decode gives a null
 * handle. Uploads are remembered per window inside Data, through weak pointers that do not keep
 * them alive.
 */
#include "platform/display/texture.h"

#include "base/background.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QSGTexture>

namespace oralnest::display {

namespace {

QImage decode(QIODevice& device) {
    QImageReader reader(&device);
    // Applies the orientation stored in the picture's metadata, such as that of a photo taken
    // sideways.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

Texture Texture::fromImage(QImage image) {
    Texture texture;
    if (!image.isNull())
        texture.data_ =
            std::make_shared<const Data>(image.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    return texture;
}

Texture Texture::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromImage(decode(file));
}

Texture Texture::fromBytes(const QByteArray& bytes) {
    // QBuffer wants a mutable array, so it gets a copy; the bytes stay shared, as it is only read.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return fromImage(decode(buffer));
}

void Texture::decodeInBackground(QByteArray bytes, const Owner& owner, std::function<void(Texture)> done) {
    // The worker yields only a QImage; the Texture is made in the callback that receives it.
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
    // Fractional edges grow outwards to whole pixels before clipping: x from 10.4 to 30.4 becomes
    // pixels 10 to 30, 21 wide.
    const QRect cut = isNull() ? QRect() : area.toAlignedRect() & data_->image.rect();
    if (cut.isEmpty())
        return {};
    // The region reads the whole picture's pixels where they are; every copy of it keeps them alive, so a
    // copy handed to the scene graph stays valid however long that keeps it.
    auto whole = std::make_unique<QImage>(data_->image);
    // A pixel takes 4 bytes, so in a picture 100 wide the cut at x 10, y 2 starts at 2 * 400 + 40
    // = 840. The view keeps the whole picture's bytes per line, to step over the pixels beside the
    // cut.
    const uchar* first = whole->constBits() + qsizetype(cut.y()) * whole->bytesPerLine() +
                         qsizetype(cut.x()) * (whole->depth() / 8);
    QImage view(
        first, cut.width(), cut.height(), whole->bytesPerLine(), whole->format(),
        [](void* kept) { delete static_cast<QImage*>(kept); }, whole.get());
    std::ignore = whole.release(); // the view's last copy deletes it
    return fromImage(std::move(view));
}

std::shared_ptr<QSGTexture> Texture::uploadedTo(QQuickWindow* window) const {
    if (isNull() || !window)
        return nullptr;
    // Held until the new upload is recorded, so that two render threads cannot change the list at
    // once.
    const std::lock_guard lock(data_->uploading);
    auto& uploads = data_->uploads;
    std::erase_if(uploads, [](const auto& each) { return each.second.expired(); });
    for (const auto& [at, uploaded] : uploads)
        if (at == window)
            if (auto shared = uploaded.lock())
                return shared;
    std::shared_ptr<QSGTexture> made(window->createTextureFromImage(data_->image));
    made->setFiltering(QSGTexture::Linear);
    uploads.emplace_back(window, made);
    return made;
}

Texture Texture::tinted(const QColor& colour) const {
    if (isNull())
        return {};
    // Shares pixels until the painter first writes, which detaches this copy and leaves the
    // original intact for the second pass.
    QImage image = data_->image;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), colour);
    // Multiplying by an opaque colour also fills transparent pixels, so the original's alpha is
    // applied again: alpha 128 becomes 255 in the first pass and 128 in this one.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, data_->image);
    // The painter must let go of the image before it is moved.
    painter.end();
    return fromImage(std::move(image));
}

} // namespace oralnest::display
