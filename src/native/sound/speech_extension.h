#pragma once

#include "native/sound/sound_device.h"

#include <QString>

#include <memory>

namespace oralnest {

inline const QString SPEECH_EXTENSION_ID = "com.tarvex.nativeExtensions.SpeechAne";

/// Makes the speech extension's native side available, recording from and playing through `device`
/// (Qt Multimedia's when none is given).
void registerSpeechExtension(std::shared_ptr<SoundDevice> device = nullptr);

/// Where the extension leaves the last recording.
QString lastRecordingPath();

} // namespace oralnest
