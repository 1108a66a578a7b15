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

namespace oralnest::display {

/// A picture that sprites show: decoded pixels, shared by every copy of the handle. A region of an atlas is a
/// texture of its own, so that neighbouring regions never bleed into each other when it is stretched.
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

    /// The pixels of `area` (clipped to the picture) as a texture of their own.
    Texture region(const QRectF& area) const;
    /// The picture multiplied by a colour, keeping its alpha: white becomes the colour.
    Texture tinted(const QColor& colour) const;

    /// Tells one set of pixels from another, so that what draws it knows when to upload anew.
    const void* identity() const { return data_.get(); }

private:
    struct Data {
        QImage image;
    };
    std::shared_ptr<const Data> data_;
};

} // namespace oralnest::display
