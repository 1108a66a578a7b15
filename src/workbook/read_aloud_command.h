#pragma once

#include "base/clock.h"
#include "base/unit_message.h"
#include "content/workbook_model.h"
#include "records/edition_models.h"
#include "remote/proxy_base.h"
#include "speech/scoring_attempt.h"

#include <QString>

#include <functional>

namespace oralnest::workbook {

/// The audio worker of an exercise screen, one for the screen's life: plays a question's model audio from the
/// open unit's folder, records and scores the pupil through the speech extension, keeps the outcome as the
/// question's row and the recording as "record/" + question id + ".wav", and replays that recording.
///
/// A screen calls an operation, then sets the end callback that belongs to it; every end, even of a playback
/// that cannot start, comes later from a timer, so a callback set right after the call is the one used.
class ReadAloudCommand : public CommandBase {
public:
    /// On the command: the model audio's length, ms, once it is known.
    static inline const EventType<int> SOUND_LENGTH{"SOUND_LENGTH"};
    /// On the command: the recording's time limit, ms, right after recording has started.
    static inline const EventType<int> RECORD_LENGTH{"RECORD_LENGTH"};
    /// On the command: the own recording's length, ms, right after it has started playing.
    static inline const EventType<int> USERSOUND_LENGTH{"USERSOUND_LENGTH"};
    /// On the command, 0 at every poll that finds the engine scoring.
    static inline const EventType<int> AUDIT{"AUDIT"};
    /// On `UnitMessage`: a recording of this question has its final result.
    static inline const EventType<QuestionPtr> END_RECORD{UnitMessage::END_RECORD};
    /// On `UnitMessage`: the question's `score` (and, when scored, `result`) have been set.
    static inline const EventType<QuestionPtr> RECORD_RESULT{UnitMessage::RECORD_RESULT};

    static inline const QString NO_AUDIO = QStringLiteral("没有音频");

    ~ReadAloudCommand() override;

    /// The id of the audio button whose action runs, "" when none does. Screens and buttons keep it; the
    /// command never reads it.
    QString buttonTag;
    /// While set, a pending end of playback is dropped. Every new playback clears it.
    bool isStop = false;
    std::function<void()> playEndFunc;
    std::function<void()> recordEndFunc;
    std::function<void()> userPlayEndFunc;

    /// Plays the model audio of the open unit: "SOUND_LENGTH", then `playEndFunc` after that length.
    void playOriginalSound(QString name);
    /// Records the question's `record` and scores it (see the class comment for what follows).
    void recordSound(const QuestionPtr& question);
    /// Plays the pupil's stored recording of the question: "USERSOUND_LENGTH", then `userPlayEndFunc`.
    void playUserSound(const QuestionPtr& question);
    /// Stops all sound and any recording; a stopped recording leaves no event, row or file.
    void stopSound();
    /// Copies the engine's last recording over the question's own one.
    void saveAudio(const QuestionVO& question);
    /// Whether a file exists at this path inside the workbook units' folder.
    bool isSoundFile(const QString& path) const;

    /// The question's own recording, or "" for a question whose id is not a whole number.
    static QString recordFile(const QuestionVO& question);
    bool recording() const { return attempt_.running(); }

protected:
    /// The time limit of the current recording.
    Millis time{0};

private:
    void onFinal(const QString& result);
    /// Calls the end callback `end` after `delay` unless stopped; the callback is read when the end comes.
    void endAfter(Millis delay, Owner& scope, std::function<void()> ReadAloudCommand::*end);

    ScoringAttempt attempt_;
    QuestionPtr question_;
    QuestionInfo info_;
    Owner playEnding_;
    Owner userEnding_;
};

} // namespace oralnest::workbook
