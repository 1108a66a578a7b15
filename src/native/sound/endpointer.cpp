#include "native/sound/endpointer.h"

#include <algorithm>
#include <cmath>

namespace oralnest {
namespace {

/// Speech must stand this far above the background, and above this absolute level.
constexpr double ABOVE_FLOOR_DB = 12;
constexpr double MINIMUM_SPEECH_DB = -55;
/// How fast the background estimate may rise again after a quiet frame, per frame.
constexpr double FLOOR_RISE_DB = 0.02;
constexpr double SILENCE_DB = -100;

} // namespace

Endpointer::Endpointer(int sampleRate) : frameLength_(std::max(1, sampleRate / FRAMES_PER_SECOND)) {}

bool Endpointer::feed(std::span<const float> mono) {
    for (float sample : mono) {
        if (ended_)
            break;
        energy_ += double(sample) * sample;
        if (++inFrame_ == frameLength_)
            endFrame();
    }
    return ended_;
}

void Endpointer::endFrame() {
    const double db = std::max(SILENCE_DB, 10 * std::log10(energy_ / frameLength_ + 1e-12));
    energy_ = 0;
    inFrame_ = 0;
    floorDb_ = frames_ == 0 ? db : std::min(db, floorDb_ + FLOOR_RISE_DB);
    ++frames_;

    const bool speech = db > std::max(floorDb_ + ABOVE_FLOOR_DB, MINIMUM_SPEECH_DB);
    speechRun_ = speech ? speechRun_ + 1 : 0;
    if (speech && (heardSpeech_ || speechRun_ >= ONSET_FRAMES)) {
        heardSpeech_ = true;
        lastSpeech_ = frames_;
    }
    ended_ = frames_ >= CAP_FRAMES || (heardSpeech_ && frames_ - lastSpeech_ >= HANGOVER_FRAMES);
}

} // namespace oralnest
