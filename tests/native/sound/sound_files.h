#pragma once

#include "native/sound/sound_device.h"

#include <QString>

namespace oralnest::test {

/// Encodes 16 kHz mono sound as a variable-rate MP3 with no header frame, and returns its path.
QString writeVariableRateMp3(const QString& path, const Pcm& sound);

/// A sound whose loudness changes sharply, so that a variable-rate encoder changes its bit rate.
Pcm unevenSound(int seconds);

} // namespace oralnest::test
