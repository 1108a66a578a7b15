#pragma once

#include "base/owner.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QQuickWindow;
class QSGTexture;

namespace oralnest::display {

/// A picture that sprites show: decoded pixels, shared by every copy of the handle. A region of an atlas is a
/// texture of its own, so that neighbouring regions never bleed into each other when it is stretched, but it
/// reads the atlas's pixels in place. Each window uploads a picture once, for every sprite that shows it.
class Texture {
public:
    Texture() = default;

    static Texture fromImage(QImage image);
    /// PNG, JPEG or GIF (the first frame); a null texture when it cannot be read.
    static Texture fromFile(const QString& path);
    static Texture fromBytes(const QByteArray& bytes);
    /// Decodes on a worker thread, then calls back on the UI thread unless the owner has gone; a null texture
    /// when the bytes are no picture.
    static void decodeInBackground(QByteArray bytes, const Owner& owner, std::function<void(Texture)> done);

    bool isNull() const { return !data_ || data_->image.isNull(); }
    double width() const { return isNull() ? 0 : data_->image.width(); }
    double height() const { return isNull() ? 0 : data_->image.height(); }
    QSizeF size() const { return {width(), height()}; }
    const QImage& image() const;

    /// The pixels of `area` (clipped to the picture) as a texture of their own, sharing this one's memory.
    Texture region(const QRectF& area) const;
    /// The picture multiplied by a colour, keeping its alpha: white becomes the colour.
    Texture tinted(const QColor& colour) const;

    /// Tells one set of pixels from another, so that what draws it knows when to upload anew.
    const void* identity() const { return data_.get(); }

    /// The picture as uploaded to `window`, shared by every node that draws it there; it is released with
    /// the last of them. Called where the window builds its scene; null for a null texture.
    std::shared_ptr<QSGTexture> uploadedTo(QQuickWindow* window) const;

private:
    struct Data {
        explicit Data(QImage image) : image(std::move(image)) {}
        QImage image;
        // Only what draws the picture reaches these, possibly from more than one window's render thread.
        mutable std::mutex uploading;
        mutable std::vector<std::pair<const QQuickWindow*, std::weak_ptr<QSGTexture>>> uploads;
    };
    std::shared_ptr<const Data> data_;
};

} // namespace oralnest::display
