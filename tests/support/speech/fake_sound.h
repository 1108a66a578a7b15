#pragma once

#include "base/clock.h"
#include "native/sound/sound_device.h"

#include <QString>

#include <memory>
#include <vector>

namespace oralnest::test {

/// A sentence spoken by a synthetic voice, 16 kHz mono.
Pcm synthesise(const QString& text);

/// Quiet 16 kHz mono sound, with the faint hiss of a real microphone.
Pcm silence(Millis length);

/// Sounds one after the other; all must have the same rate and channels.
Pcm joined(const std::vector<Pcm>& sounds);

/// Stands in for the machine's sound: its microphone gives what the test says, as fast as it is taken, and
/// what would have been played is kept.
class FakeSoundDevice : public SoundDevice {
public:
    /// What the microphone gives from its start; afterwards it gives silence, or nothing when `hold` is set.
    void speak(Pcm sound) { sound_ = std::move(sound); }

    bool hasMicrophone = true;
    /// After the sound, the microphone delivers nothing more, like one that has stalled.
    bool hold = false;
    /// The microphone's own format; what it is told to give is converted to it.
    int microphoneRate = 16000;
    int microphoneChannels = 1;

    std::vector<Pcm> played;
    int stops = 0;
    int microphonesOpened = 0;

    /// Whether the last microphone opened has given all of its sound.
    bool spoken() const { return *spoken_; }

    std::unique_ptr<Microphone> openMicrophone() override;
    void play(Pcm sound) override { played.push_back(std::move(sound)); }
    void stopPlaying() override { ++stops; }

private:
    Pcm sound_;
    std::shared_ptr<bool> spoken_ = std::make_shared<bool>(false);
};

/// Registers the speech extension's native side on a fake device, which the test then drives.
std::shared_ptr<FakeSoundDevice> useFakeSound();

} // namespace oralnest::test
