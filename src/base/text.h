#pragma once

#include <QString>

namespace oralnest {

/// The whole part of the number that a text holds; 0 when it holds none, or one too large for an int.
int wholeNumber(QStringView text);

/// The text's first `length` characters followed by "..." when it is longer, else the text itself.
QString shortened(const QString& text, qsizetype length);

} // namespace oralnest
