#pragma once

#include <QDir>
#include <QString>

#include <optional>

namespace oralnest {

/// A name as the confirmation popups show it: at most 8 characters (UTF-16 units), then "...".
QString cutName(const QString& name);

/// What the password popup says about its entries before anything is sent; none when they may be sent.
std::optional<QString> passwordProblem(const QString& oldPassword, const QString& newPassword,
                                       const QString& repeated);

/// What clearing the downloaded content removed, and what it could not.
struct CleanResult {
    int removed = 0;
    int failed = 0;
};

/// Empties "resource/" (textbook units), "record/" (recordings) and "practice/" (workbook units) of the
/// storage folder; the three folders stay. A link is removed as a link, never followed.
CleanResult cleanDownloadedContent(const QDir& storage);

} // namespace oralnest
