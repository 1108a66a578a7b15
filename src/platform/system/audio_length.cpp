/*
 * Measures an MP3's playing time with libmpg123: it opens the file, takes the sample rate from the
 * decoder, scans the frames and turns the sample count into milliseconds. A step that fails gives
 * an empty result, and the handle's wrapper releases the decoder on each return path.
 */
#include "platform/system/audio_length.h"

#include <QFile>
#include <QFileInfo>

#include <mpg123.h>

namespace oralnest {
namespace {

struct Handle {
    mpg123_handle* mh = nullptr;
    ~Handle() {
        if (mh)
            mpg123_delete(mh);
    }
};

} // namespace

std::optional<Millis> mp3Length(const QString& path) {
    [[maybe_unused]] static const int initialised = mpg123_init();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    Handle handle;
    handle.mh = mpg123_new(nullptr, nullptr);
    if (!handle.mh)
        return std::nullopt;
    mpg123_param(handle.mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_open(handle.mh, QFile::encodeName(path).constData()) != MPG123_OK)
        return std::nullopt;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Scanning walks every frame instead of trusting a header or guessing from the first frame's rate.
    if (mpg123_getformat(handle.mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        mpg123_scan(handle.mh) != MPG123_OK)
        return std::nullopt;
    const off_t samples = mpg123_length(handle.mh);
    if (samples <= 0)
        return std::nullopt;
    // Multiplying first keeps the fraction of a second: 66150 samples at 44100 Hz give 1500 ms.
    return Millis(static_cast<qint64>(samples) * 1000 / rate);
}

} // namespace oralnest
