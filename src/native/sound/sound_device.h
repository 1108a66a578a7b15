#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace oralnest {

/// Sound as floats from -1 to 1, channels interleaved.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    bool empty() const { return samples.empty(); }
};

/// An open microphone. Samples arrive on the UI thread, in the microphone's own rate and channels.
class Microphone {
public:
    using SamplesHandler = std::function<void(std::span<const float> interleaved)>;

    virtual ~Microphone() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    /// Starts delivering; `failed` comes when the device stops on its own. False when it cannot start.
    virtual bool start(SamplesHandler samples, std::function<void()> failed) = 0;
    virtual void stop() = 0;
};

/// The machine's sound: its default microphone and its loudspeaker.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    /// The default microphone, or null when there is none.
    virtual std::unique_ptr<Microphone> openMicrophone() = 0;
    /// Plays the sound, cutting what still plays.
    virtual void play(Pcm sound) = 0;
    virtual void stopPlaying() = 0;
};

/// The sound device of Qt Multimedia. With no sound server it has no microphone and plays nothing.
std::shared_ptr<SoundDevice> makeQtSoundDevice();

} // namespace oralnest
