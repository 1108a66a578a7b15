#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The learning footprint's plain rules.
namespace oralnest::home {

/// The store and key of the tips popup's answer, and the mark of "不再提示".
inline const QString STORE = QStringLiteral("HomeScreen");
inline const QString KEY = QStringLiteral("time");
constexpr qint64 NEVER = 2147483647;

/// Month and day joined by a full stop without leading zeros ("3.7"), in local time.
QString dayLabel(qint64 seconds);
QString yearLabel(qint64 seconds);
/// Where a lesson's score stands on its name line: further left as it has more digits.
double scoreX(int score);
/// Whether the tips popup shows, given the stored answer (milliseconds, or the mark) and now.
bool showTips(std::optional<qint64> answer, const QDateTime& now);
/// How far below a lesson the next one starts.
double lessonStep(bool hasRemark);

} // namespace oralnest::home
