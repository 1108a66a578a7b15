#pragma once

#include "native/sound/sound_device.h"

#include <QString>

#include <optional>
#include <span>

namespace oralnest {

/// Decodes an MP3 (by libmpg123) or a WAV (by libsndfile); none when the file is missing or damaged.
std::optional<Pcm> decodeAudioFile(const QString& path);

/// Writes 16 kHz mono samples as a 16-bit WAV, aside and then renamed into place. False when it fails.
bool writeWav16k(const QString& path, std::span<const float> samples16k);

/// Mixes the channels down to one.
std::vector<float> toMono(std::span<const float> interleaved, int channels);

/// Converts mono sound from `rate` to 16 kHz.
std::vector<float> to16k(std::vector<float> mono, int rate);

/// Converts sound to the given rate and number of channels.
Pcm convert(const Pcm& sound, int rate, int channels);

} // namespace oralnest
