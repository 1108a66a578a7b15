#pragma once

#include <QString>

namespace oralnest {

/// Text helpers for the reference texts that the pupil reads aloud.
class StringUtil {
public:
    /// The reference without its punctuation: . , ? ! ; : " ( ) become blanks, the whitespace between words
    /// narrows to one blank, and the ends are trimmed. Everything else, case included, stays.
    static QString filter(const QString& s);

    /// Removes copies of the first character of `character` from both ends, then every tab, line feed and
    /// carriage return wherever it stands.
    static QString trim(const QString& str, const QString& character = " ");
};

} // namespace oralnest
