#pragma once

#include "platform/display/image.h"
#include "platform/display/sprite.h"

namespace oralnest::display {

/// A picture loaded from a file path or an http(s) address, decoded off the UI thread. Until it arrives, and
/// when it cannot be had, the place stays empty. With a size the picture is stretched to it.
class ImageLoader : public Sprite {
public:
    static inline const EventType<> COMPLETE{"complete"};
    static inline const EventType<> IO_ERROR{"ioError"};

    explicit ImageLoader(double width = 0, double height = 0);

    /// Starts loading, dropping whatever was shown or still loading.
    void setSource(const QString& pathOrUrl);
    const QString& source() const { return source_; }
    bool isLoaded() const { return image_ != nullptr; }
    Image* image() const { return image_; }

private:
    void show(Texture texture);

    QString source_;
    Image* image_ = nullptr;
    Owner loading_;
    double width_;
    double height_;
};

} // namespace oralnest::display
