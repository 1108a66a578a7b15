/*
 * Plays the model audio, records and scores the pupil, and replays the stored recording. The end
 * of a playback is timed from the sound's length: each play method hands that length to
 * `endAfter`, which calls the matching callback when the timer fires. A recording runs in
 * `attempt_`, and its result reaches `onFinal`, which notifies the listeners, sets the score,
 * saves the row and then copies the sound file. `stopSound` cuts off playback and recording alike.
 */
#include "workbook/read_aloud_command.h"

#include "base/log.h"
#include "content/question_store.h"
#include "content/unit_reader.h"
#include "platform/system/audio_length.h"
#include "records/data_manager.h"
#include "records/file_copy.h"
#include "speech/scoring.h"
#include "speech/speech.h"
#include "workbook/exercise_audio.h"
#include "workbook/exercise_page.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace oralnest::workbook {

// An idle command leaves the shared engine alone.
ReadAloudCommand::~ReadAloudCommand() {
    if (attempt_.running())
        Speech::EndRecord();
}

QString ReadAloudCommand::recordFile(const QuestionVO& question) {
    const int id = question.questionId();
    return id > 0 ? DataManager::getResourceRecord().filePath(QString::number(id) + ".wav") : QString();
}

bool ReadAloudCommand::isSoundFile(const QString& path) const {
    const QString folder = QUrl::fromLocalFile(DataManager::getResourcePractice().absolutePath() + "/")
                               .toString(QUrl::FullyEncoded);
    const auto found = UnitReader::path(folder, path);
    return found && QFileInfo(*found).isFile();
}

// Each scope holds one pending end, so a new playback replaces the earlier one of its kind. The
// callback is copied before it runs, so it may replace or clear its own member.
void ReadAloudCommand::endAfter(Millis delay, Owner& scope, std::function<void()> ReadAloudCommand::*end) {
    scope.cancelAll();
    Clock::after(delay, scope, [this, end] {
        if (const std::function<void()> callback = this->*end; callback && !isStop)
            callback();
    });
}

void ReadAloudCommand::playOriginalSound(QString name) {
    if (name.isEmpty())
        name = QStringLiteral("没有音频.mp3");
    isStop = false;
    const QString path = ModelAudio::pathOf(name);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showToast(NO_AUDIO);
        // The end is scheduled even though nothing plays, so that a caller waiting for it isn't
        // left hanging.
        endAfter(0ms, playEnding_, &ReadAloudCommand::playEndFunc);
        return;
    }
    Speech::PlayAudio(path);
    const std::optional<Millis> length = mp3Length(path);
    if (!length) {
        endAfter(0ms, playEnding_, &ReadAloudCommand::playEndFunc);
        return;
    }
    dispatchEvent(SOUND_LENGTH, int(length->count()));
    endAfter(*length, playEnding_, &ReadAloudCommand::playEndFunc);
}

void ReadAloudCommand::recordSound(const QuestionPtr& question) {
    if (!question)
        return;
    question_ = question;
    time = attempt_.start(question->record, {.timeLimit = {},
                                             .scoring = [this] { dispatchEvent(AUDIT, 0); },
                                             .finished = [this](const QString& result) { onFinal(result); }});
    dispatchEvent(RECORD_LENGTH, int(time.count()));
}

void ReadAloudCommand::onFinal(const QString& result) {
    // A listener or callback below may start the next recording and replace `question_`; the copy
    // keeps this result with its own question.
    const QuestionPtr question = question_;
    UnitMessage::dispatch().dispatchEvent(END_RECORD, question);
    if (const std::function<void()> callback = recordEndFunc)
        callback();
    const SpeechResult read = readResult(result, question->record);
    if (read.hasMarks)
        question->result = result;
    // A result without marks counts as 0 and leaves the question's earlier `result` in place.
    const int score = read.hasMarks ? read.score : 0;
    question->score = QString::number(score);
    // Sent before the row is saved, so listeners must read the score from the question and not
    // from the store.
    UnitMessage::dispatch().dispatchEvent(RECORD_RESULT, question);
    info_.isDo = 1;
    info_.isRecord = 1;
    info_.score = score;
    QuestionStore::save(*question, info_);
    saveAudio(*question);
}

void ReadAloudCommand::saveAudio(const QuestionVO& question) {
    const QString target = recordFile(question);
    const QString engine = Speech::recordingPath();
    if (target.isEmpty() || !QFileInfo(engine).isFile())
        return;
    // A failed copy is only logged; the score row that `onFinal` saved stays.
    try {
        copyAside(engine, target);
    } catch (const FileCopyError& error) {
        warn("The recording of question " + question.id +
             " was not kept: " + QString::fromUtf8(error.what()));
    }
}

// A null question takes the same way out as a missing file. The whole file is read because the
// length is worked out from its byte count.
void ReadAloudCommand::playUserSound(const QuestionPtr& question) {
    isStop = false;
    QFile file(question ? recordFile(*question) : QString());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        endAfter(0ms, userEnding_, &ReadAloudCommand::userPlayEndFunc);
        return;
    }
    const QByteArray bytes = file.readAll();
    Speech::PlayAudio(file.fileName());
    const Millis length = ownRecordingLength(bytes.size());
    endAfter(length, userEnding_, &ReadAloudCommand::userPlayEndFunc);
    dispatchEvent(USERSOUND_LENGTH, int(length.count()));
}

// Pending ends are cancelled, not brought forward, so no end callback runs and the caller must
// reset its own buttons.
void ReadAloudCommand::stopSound() {
    Speech::StopPlayAudio();
    Speech::EndRecord();
    attempt_.stop();
    playEnding_.cancelAll();
    userEnding_.cancelAll();
}

} // namespace oralnest::workbook
