#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace oralnest::scoring {

/// The samples of an audio file (WAV, MP3 or anything libsndfile reads) as 16 kHz mono.
std::optional<std::vector<float>> readAudio16k(const QString& path);

} // namespace oralnest::scoring
