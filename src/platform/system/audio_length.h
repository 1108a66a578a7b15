#pragma once

#include "base/clock.h"

#include <QString>

#include <optional>

namespace oralnest {

/// How long an MP3 file plays, counted frame by frame, so that a variable-rate file without a header comes
/// out exact. None when the file is missing or holds no sound.
std::optional<Millis> mp3Length(const QString& path);

} // namespace oralnest
