#pragma once

#include <QString>

namespace oralnest {

/// Writes one line of diagnostic output, in the logging category "oralnest". Never pass it a password.
void debug(const QString& line);

/// Writes one line about something that went wrong.
void warn(const QString& line);

} // namespace oralnest
