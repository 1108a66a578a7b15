/*
 * Turns a path or address into a child Image. The scheme decides between an HTTP fetch and a
 * background file read, and both end in show, which either adds the child and dispatches COMPLETE
 * or dispatches IO_ERROR. Pending work hangs on loading_, so a new source cancels it before an old
 * result can arrive.
 */
#include "platform/display/image_loader.h"

#include "base/background.h"
#include "platform/net/http.h"

#include <QUrl>

namespace oralnest::display {

ImageLoader::ImageLoader(double width, double height) : width_(width), height_(height) {
    if (width > 0 && height > 0)
        setSize(width, height);
}

void ImageLoader::setSource(const QString& pathOrUrl) {
    loading_.cancelAll();
    if (image_)
        std::ignore = removeChild(image_);
    image_ = nullptr;
    source_ = pathOrUrl;
    const QUrl url(pathOrUrl);
    const QString scheme = url.scheme().toLower();
    const auto done = [this](Texture texture) { show(std::move(texture)); };
    if (scheme == "http" || scheme == "https") {
        Http::get(url, loading_, [this, done](const HttpResponse& response) {
            if (response.ok())
                Texture::decodeInBackground(response.body, loading_, done);
            else
                show({});
        });
    } else if (scheme.isEmpty() || scheme == "file" || pathOrUrl.startsWith('/')) {
        const QString path = scheme == "file" ? url.toLocalFile() : pathOrUrl;
        runInBackground(
            loading_, [path] { return Texture::fromFile(path); }, done);
    } else {
        // Posted, so IO_ERROR comes after setSource has returned, as with the other ways of
        // failing.
        post(loading_, [this] { show({}); });
    }
}

void ImageLoader::show(Texture texture) {
    if (texture.isNull()) {
        dispatchEvent(IO_ERROR);
        return;
    }
    image_ = make<Image>(std::move(texture));
    if (width_ > 0 && height_ > 0)
        image_->setSize(width_, height_);
    dispatchEvent(COMPLETE);
}

} // namespace oralnest::display
