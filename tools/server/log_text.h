#pragma once

#include <QString>

namespace oralnest::server {

constexpr qsizetype LONGEST_LOGGED = 200;

/// `text` fit for one line of the log: a backslash, every control character and every character that
/// breaks or reorders a line are written as escapes ("\\", "\n", "\r", "\t", "\u2028"), so that what a
/// client sends can neither end the line nor pass for a line of the server's own; and of a longer text only
/// the first `LONGEST_LOGGED` characters, followed by how many more there were.
QString printable(const QString& text);

} // namespace oralnest::server
