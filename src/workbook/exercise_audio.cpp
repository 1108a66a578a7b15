/*
 * Plays one sound file at a time and announces its end by a timer set to the file's length, not by
 * a signal from the player.
 */
#include "workbook/exercise_audio.h"

#include "content/startup_assets.h"
#include "content/unit_reader.h"
#include "platform/system/audio_length.h"
#include "speech/speech.h"
#include "workbook/exercise_page.h"

#include <QFileInfo>

namespace oralnest::workbook {

QString ModelAudio::pathOf(const QString& name) {
    return UnitReader::path(AssetsLib::pubUrl(), name).value_or(QString());
}

bool ModelAudio::play(const QString& mp3) {
    stopSound();
    const QString path = pathOf(mp3);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showToast("没有音频");
        return false;
    }
    const Millis length = mp3Length(path).value_or(0ms);
    Speech::PlayAudio(path);
    playing_ = true;
    started_ = mp3;
    dispatchEvent(SOUND_LENGTH, int(length.count()));
    Clock::after(length, ending_, [this] {
        // State is cleared before the event goes out, so a sound that a listener starts from
        // SOUND_END keeps its own state.
        playing_ = false;
        started_.clear();
        dispatchEvent(SOUND_END);
    });
    return true;
}

// Cancelling the timer means that a stopped sound sends no SOUND_END.
void ModelAudio::stopSound() {
    ending_.cancelAll();
    if (playing_)
        Speech::StopPlayAudio();
    playing_ = false;
    started_.clear();
}

} // namespace oralnest::workbook
