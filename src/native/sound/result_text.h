#pragma once

#include "native/scorer/scorer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace oralnest {

/// What the app asks to be scored: the texts it expects, and whether it offers a choice between them.
struct ScoringRequest {
    QStringList alternatives;
    bool choice = false;
};

/// Reads a "StartRecord" call string; none when it is not one.
std::optional<ScoringRequest> readCallString(const QString& xml);

/// The texts that "GetResult" answers.
QString recordEndText();
QString failureText(const QString& reason);
QString doneText(const ScoringRequest& request, const ScoreResult& result);

} // namespace oralnest
