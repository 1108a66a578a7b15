#include "workbook/exercise_audio.h"

#include "content/startup_assets.h"
#include "content/unit_reader.h"
#include "platform/display/image.h"
#include "platform/system/audio_length.h"
#include "shell/texture_manager.h"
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
        playing_ = false;
        started_.clear();
        dispatchEvent(SOUND_END);
    });
    return true;
}

void ModelAudio::stopSound() {
    ending_.cancelAll();
    if (playing_)
        Speech::StopPlayAudio();
    playing_ = false;
    started_.clear();
}

PlayIcon::PlayIcon() {
    play_ = addChild(TextureManager::getImage(TextureManager::PLAY_ORIGINAL));
    pause_ = addChild(TextureManager::getImage(TextureManager::PAUSE));
    pause_->setVisible(false);
}

void PlayIcon::showPlay() {
    play_->setVisible(true);
    pause_->setVisible(false);
}

void PlayIcon::showPause() {
    play_->setVisible(false);
    pause_->setVisible(true);
}

} // namespace oralnest::workbook
