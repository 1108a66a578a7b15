#pragma once

#include "native/scorer/frame_network.h"
#include "scorer/corpus.h"

#include <functional>

namespace oralnest::scoring {

/// Fits a frame network on the labelled frames of the recordings `use` accepts, on all cores.
FrameNetwork trainFrameNetwork(const CorpusData& data, const std::function<bool(const CorpusRecording&)>& use,
                               int classes, int silenceClass, unsigned seed);

} // namespace oralnest::scoring
