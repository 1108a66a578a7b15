/*
 * Converts and shortens text without overflowing an int or cutting a surrogate pair in half.
 */
#include "base/text.h"

#include <limits>

namespace oralnest {

int wholeNumber(QStringView text) {
    const double number = text.toDouble();
    // NaN fails both comparisons and so gives 0, while "3.9" is cut to 3.
    const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number) : 0;
}

QString shortened(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    const bool splitsCharacter = length > 0 && text[length - 1].isHighSurrogate();
    return text.left(splitsCharacter ? length - 1 : length) + "...";
}

} // namespace oralnest
