#pragma once

#include "base/clock.h"

#include <QString>

#include <optional>
#include <vector>

namespace oralnest {

/// The rules of one scoring attempt, as plain functions over the reference text and the engine's result.

/// Words of the filtered reference, split at each blank; alternatives and "|" count as they stand.
int wordCount(const QString& reference);

/// How long the pupil may speak: 5 s and 1 s a word, at most 30 s.
Millis recordTimeLimit(const QString& reference);

/// The XML text that starts a recording: one sentence, or a choice when the reference holds "|".
QString callString(const QString& reference);

/// What a "GetResult" text says.
enum class ResultKind {
    Nothing, ///< nothing new yet
    Scoring, ///< the recording has ended and is being scored
    Final,   ///< the attempt is over
};
ResultKind classifyResult(const QString& result);

/// What a final result gives: the marks of the words said (0 to 10), and for a choice the alternative said.
struct SpeechResult {
    bool hasMarks = false;
    std::vector<int> marks;
    std::optional<int> alternative;
    int score = 0;
};

/// Reads a final result against the reference it was asked for. A text that is not well-formed, or that
/// names an alternative the reference does not have, carries no marks.
SpeechResult readResult(const QString& result, const QString& reference);

/// The 0 to 100 score of a final result; 0 for one without marks.
int getScore(const QString& result, const QString& reference);

/// The reference as rich text, each word coloured by its mark; uncoloured when the result has no marks.
QString getColorSentence(const QString& result, const QString& reference);

/// How long an own recording lasts, from its size: 16,000 samples a second of two bytes each.
Millis ownRecordingLength(qint64 bytes);

/// Where, below the documents folder, the engine leaves its last recording on a system of that maker.
QString engineRecordingName(const QString& manufacturer);

} // namespace oralnest
