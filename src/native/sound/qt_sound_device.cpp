/*
 * Records and plays through Qt Multimedia, translating between the device's sample format and the
 * floats used elsewhere. QtMicrophone turns each batch of bytes into floats and hands it on in the
 * device's own rate and channel count. QtSoundDevice goes the other way: it converts and encodes a
 * whole sound up front, then lets the sink pull the bytes from a buffer. It holds one Playback at
 * a time, released by a timer after the sound runs out or at once by stopPlaying.
 */
#include "native/sound/audio_files.h"
#include "native/sound/sound_device.h"

#include "base/log.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <cstring>

namespace oralnest {
namespace {

/// Qt gives a null device when there is no sound server, and may take formats it then fails to open.
QAudioFormat usableFormat(const QAudioDevice& device) {
    QAudioFormat format = device.preferredFormat();
    if (format.sampleRate() <= 0 || format.channelCount() <= 0 ||
        format.sampleFormat() == QAudioFormat::Unknown) {
        // Guarantees a positive rate and channel count and a known sample width to the code that
        // sizes buffers from them.
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
    }
    return format;
}

// Delivers samples between start and stop. The handlers live in connections tied to scope_, so
// they go when it goes.
class QtMicrophone final : public Microphone {
public:
    explicit QtMicrophone(const QAudioDevice& device) : device_(device), format_(usableFormat(device)) {}

    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }

    bool start(SamplesHandler samples, std::function<void()> failed) override {
        source_ = std::make_unique<QAudioSource>(device_, format_);
        QIODevice* input = source_->start();
        if (!input || source_->error() != QAudio::NoError) {
            warn(QString("the microphone does not open (%1)").arg(source_->error()));
            source_.reset();
            return false;
        }
        // Serves as the context object of both connections below; destroying it cuts them
        // together.
        scope_ = std::make_unique<QObject>();
        QObject::connect(input, &QIODevice::readyRead, scope_.get(),
                         [this, input, samples = std::move(samples)] { samples(convert(input->readAll())); });
        QObject::connect(source_.get(), &QAudioSource::stateChanged, scope_.get(),
                         [this, failed = std::move(failed)](QAudio::State state) {
                             // A stop without an error is not reported as a failure.
                             if (state == QAudio::StoppedState && source_->error() != QAudio::NoError)
                                 failed();
                         });
        return true;
    }

    void stop() override {
        // Must come before the source is stopped, or the state change caused by stop() could still
        // reach the `failed` handler.
        scope_.reset();
        if (source_)
            source_->stop();
    }

    ~QtMicrophone() override { stop(); }

private:
    std::vector<float> convert(const QByteArray& bytes) const {
        const int width = format_.bytesPerSample();
        // A width of zero gives no samples, and the bytes of an incomplete last sample are left
        // out.
        std::vector<float> out(width > 0 ? bytes.size() / width : 0);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = format_.normalizedSampleValue(bytes.constData() + i * width);
        return out;
    }

    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QObject> scope_;
};

/// Writes floats in the sink's own sample format.
QByteArray encode(const std::vector<float>& samples, const QAudioFormat& format) {
    QByteArray bytes(static_cast<qsizetype>(samples.size()) * format.bytesPerSample(), Qt::Uninitialized);
    char* out = bytes.data();
    for (float sample : samples) {
        // Resampling can overshoot full scale, and a value out of range would not fit the integer
        // types below.
        const float s = std::clamp(sample, -1.0f, 1.0f);
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8: {
            // Unsigned samples have silence in the middle: -1 becomes 0, 0 becomes 128 and 1
            // becomes 255.
            const auto v = static_cast<quint8>(std::lround((s + 1.0f) * 127.5f));
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Int32: {
            // The factor lies just under the largest qint32, 2147483647, so a sample of 1.0 still
            // fits; the product is a double, which keeps the low bits exact.
            const auto v = static_cast<qint32>(std::lround(s * 2147483520.0));
            std::memcpy(out, &v, sizeof v);
            break;
        }
        case QAudioFormat::Float:
            std::memcpy(out, &s, sizeof s);
            break;
        // Handles Int16, where 1.0 becomes 32767 and -1.0 becomes -32767. usableFormat has already
        // replaced an unknown format.
        default: {
            const auto v = static_cast<qint16>(std::lround(s * 32767.0f));
            std::memcpy(out, &v, sizeof v);
        }
        }
        out += format.bytesPerSample();
    }
    return bytes;
}

/// One sound on its way out: the bytes, and the sink that reads them.
struct Playback {
    // The order of these members matters: they are destroyed from last to first, so the sink goes
    // before the buffer it reads, and the buffer before the bytes it points to.
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
};

class QtSoundDevice final : public SoundDevice {
public:
    std::unique_ptr<Microphone> openMicrophone() override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return nullptr;
        return std::make_unique<QtMicrophone>(device);
    }

    void play(Pcm sound) override {
        // Comes before the checks, so even an empty sound silences what is playing.
        stopPlaying();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || sound.empty())
            return;
        const QAudioFormat format = usableFormat(device);
        playback_ = std::make_unique<Playback>();
        playback_->bytes = encode(convert(sound, format.sampleRate(), format.channelCount()).samples, format);
        // The buffer keeps a pointer to the bytes and does not copy them, so they must stay in
        // place and unchanged while the sink runs.
        playback_->buffer.setBuffer(&playback_->bytes);
        playback_->buffer.open(QIODevice::ReadOnly);
        playback_->sink = std::make_unique<QAudioSink>(device, format);
        playback_->sink->start(&playback_->buffer);
        if (playback_->sink->error() != QAudio::NoError) {
            warn("the loudspeaker does not open");
            playback_.reset();
            return;
        }
        // The sink turns idle about 100 ms before the last sound has been heard, so it is let go later.
        QObject::connect(playback_->sink.get(), &QAudioSink::stateChanged, &release_,
                         [this](QAudio::State state) {
                             if (state == QAudio::IdleState)
                                 release_.start();
                         });
    }

    void stopPlaying() override {
        // Cancels a release still pending from the previous sound, which would otherwise cut off
        // the next one.
        release_.stop();
        if (playback_)
            playback_->sink->stop();
        playback_.reset();
    }

    QtSoundDevice() {
        release_.setSingleShot(true);
        release_.setInterval(500);
        // The connection needs no context object: the timer is a member, so it cannot fire after
        // this object is gone.
        QObject::connect(&release_, &QTimer::timeout, [this] { stopPlaying(); });
    }

    ~QtSoundDevice() override { stopPlaying(); }

private:
    QTimer release_;
    std::unique_ptr<Playback> playback_;
};

} // namespace

std::shared_ptr<SoundDevice> makeQtSoundDevice() {
    return std::make_shared<QtSoundDevice>();
}

} // namespace oralnest
