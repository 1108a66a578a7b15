/*
 * Makes speech and near-silence as sample buffers and plays them to the app through a fake
 * microphone. A test builds its sound from synthesise(), silence() and joined() and gives it to
 * the device; each microphone opened then delivers a converted copy, as fast as the event loop
 * turns and not in real time. The device and its microphones share one flag that tells when the
 * sound has been used up. All noise comes from fixed seeds, so runs repeat exactly.
 */
#include "support/speech/fake_sound.h"

#include "native/sound/audio_files.h"
#include "native/sound/speech_extension.h"

#include <QTimer>

#include <cstdlib>

#include <flite/flite.h>

// Declared by hand with C linkage, so that the name matches the one in the voice's C library.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace oralnest::test {
namespace {

constexpr int CHUNK_MILLIS = 100;
constexpr float HISS = 3e-4f;

/// Hands out its sound in chunks, one for each turn of the event loop.
class FakeMicrophone final : public Microphone {
public:
    FakeMicrophone(Pcm sound, bool hold, std::shared_ptr<bool> spoken)
        : sound_(std::move(sound)), hold_(hold), spoken_(std::move(spoken)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { deliver(); });
    }

    int sampleRate() const override { return sound_.sampleRate; }
    int channels() const override { return sound_.channels; }

    bool start(SamplesHandler samples, std::function<void()>) override {
        samples_ = std::move(samples);
        timer_.start();
        return true;
    }

    void stop() override { timer_.stop(); }

private:
    void deliver() {
        // The channels are multiplied in last, so a chunk holds whole frames: 44100 Hz stereo
        // gives 4410 * 2 = 8820 samples.
        const size_t chunk = static_cast<size_t>(sound_.sampleRate * CHUNK_MILLIS / 1000 * sound_.channels);
        // Reached one turn after the last part went out, so the flag turns true when the handler
        // has already had everything.
        if (next_ >= sound_.samples.size()) {
            *spoken_ = true;
            if (hold_)
                return timer_.stop();
            std::vector<float> quiet(chunk);
            for (float& sample : quiet)
                sample = hiss();
            return samples_(quiet);
        }
        const size_t end = std::min(sound_.samples.size(), next_ + chunk);
        const std::vector<float> part(sound_.samples.begin() + next_, sound_.samples.begin() + end);
        next_ = end;
        samples_(part);
    }

    float hiss() {
        // The product wraps at 32 bits, as the generator needs. Its top 24 bits, which a float
        // holds exactly, are scaled to [-1, 1) and then by HISS: the first call gives about
        // -0.00016.
        seed_ = seed_ * 1664525u + 1013904223u;
        return HISS * (static_cast<float>(seed_ >> 8) / float(1 << 24) * 2 - 1);
    }

    Pcm sound_;
    bool hold_;
    std::shared_ptr<bool> spoken_;
    size_t next_ = 0;
    quint32 seed_ = 1;
    SamplesHandler samples_;
    QTimer timer_;
};

/// Without the quiet that the voice leaves before and after the words, so that tests place all silence.
Pcm trimmed(Pcm sound) {
    constexpr float QUIET = 0.01f;
    const auto loud = [](float sample) { return std::abs(sample) > QUIET; };
    const auto first = std::ranges::find_if(sound.samples, loud);
    // The base of the reverse match lies one past the last loud sample, so 0, 0.5, 0, 0.2, 0 keeps
    // 0.5, 0, 0.2. With nothing loud, last is the beginning and the result is empty.
    const auto last = std::ranges::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
    sound.samples = first < last ? std::vector<float>(first, last) : std::vector<float>();
    return sound;
}

} // namespace

Pcm synthesise(const QString& text) {
    static cst_voice* const voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    // The voice draws on rand(); a fixed seed makes the same text give the same sound.
    std::srand(1);
    cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
    Pcm sound{wave->sample_rate, wave->num_channels, {}};
    for (int i = 0; i < wave->num_samples * wave->num_channels; ++i)
        sound.samples.push_back(wave->samples[i] / 32768.0f);
    delete_wave(wave);
    return trimmed(convert(sound, 16000, 1));
}

Pcm silence(Millis length) {
    // 16 samples for each millisecond: 250 ms make 4000. The seed below starts afresh on each
    // call, so equal lengths give equal sound.
    Pcm sound{16000, 1, std::vector<float>(static_cast<size_t>(length.count() * 16))};
    quint32 seed = 7;
    for (float& sample : sound.samples) {
        seed = seed * 1664525u + 1013904223u;
        sample = HISS * (static_cast<float>(seed >> 8) / float(1 << 24) * 2 - 1);
    }
    return sound;
}

Pcm joined(const std::vector<Pcm>& sounds) {
    Pcm all{16000, 1, {}};
    for (const Pcm& sound : sounds) {
        all.sampleRate = sound.sampleRate;
        all.channels = sound.channels;
        all.samples.insert(all.samples.end(), sound.samples.begin(), sound.samples.end());
    }
    return all;
}

std::unique_ptr<Microphone> FakeSoundDevice::openMicrophone() {
    if (!hasMicrophone)
        return nullptr;
    ++microphonesOpened;
    *spoken_ = false;
    // Each microphone starts again from the beginning of the sound. Rate, channels and hold are
    // read here, so a change reaches the next microphone opened, not one already running.
    Pcm sound = sound_.empty() ? Pcm{16000, 1, {}} : sound_;
    return std::make_unique<FakeMicrophone>(convert(sound, microphoneRate, microphoneChannels), hold,
                                            spoken_);
}

std::shared_ptr<FakeSoundDevice> useFakeSound() {
    auto device = std::make_shared<FakeSoundDevice>();
    registerSpeechExtension(device);
    return device;
}

} // namespace oralnest::test
