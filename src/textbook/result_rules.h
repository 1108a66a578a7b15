#pragma once

#include <QString>

#include <optional>

// The result page's plain rules: level words, stars and the two score lines.
namespace oralnest::result {

/// "Try again" to "Excellent" for 0 to 100; nothing outside.
std::optional<QString> levelWord(int score);
/// 0 to 5 stars for the current score.
int stars(int score);
/// The style class of a level word on the current-score line.
QString levelColour(int score);
/// The current-score line as styled HTML; empty when a level word is asked for and the score has none.
QString currentLine(int score, bool asLevel);
/// The best-score line as styled HTML, "个人最高" and the score; empty like the current line.
QString bestLine(int score, bool asLevel);

} // namespace oralnest::result
