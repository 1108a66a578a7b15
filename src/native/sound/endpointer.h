#pragma once

#include <span>

namespace oralnest {

/// Decides from the sound's energy when a speaker has finished: speech is what stands well above the
/// background, and the end is a second without speech after some was heard, so that a pause between two
/// words does not end it. A recording never runs past the cap.
class Endpointer {
public:
    static constexpr int FRAMES_PER_SECOND = 100;
    static constexpr int HANGOVER_FRAMES = 100;
    static constexpr int ONSET_FRAMES = 8;
    static constexpr int CAP_FRAMES = 30 * FRAMES_PER_SECOND;

    explicit Endpointer(int sampleRate);

    /// Takes mono samples; true once the recording should end.
    bool feed(std::span<const float> mono);

    bool heardSpeech() const { return heardSpeech_; }
    bool ended() const { return ended_; }

private:
    void endFrame();

    int frameLength_;
    int inFrame_ = 0;
    double energy_ = 0;
    int frames_ = 0;
    double floorDb_ = 0;
    int speechRun_ = 0;
    int lastSpeech_ = 0;
    bool heardSpeech_ = false;
    bool ended_ = false;
};

} // namespace oralnest
