/*
 * Cleans text in passes: filter blanks out punctuation, narrows the gaps this leaves and hands the
 * result to trim. So "Hi , Tom!" becomes "Hi", three blanks, "Tom" and a blank, then "Hi Tom".
 */
#include "base/string_util.h"

namespace oralnest {
namespace {

bool isPunctuation(QChar c) {
    static const QString marks = ".,?!;:\"()";
    return marks.contains(c);
}

/// Only the whitespace between two words narrows; what lies at the ends is left to the trim.
QString narrowInnerWhitespace(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text[i].isSpace()) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace())
            ++end;
        // A run touching either end is copied unchanged, so text made of whitespace alone is not
        // narrowed here.
        const bool between = i > 0 && end < text.size();
        out += between ? QString(" ") : text.mid(i, end - i);
        i = end;
    }
    return out;
}

} // namespace

QString StringUtil::filter(const QString& s) {
    QString text = s;
    for (QChar& c : text) {
        if (isPunctuation(c))
            c = ' ';
    }
    return trim(narrowInnerWhitespace(text));
}

QString StringUtil::trim(const QString& str, const QString& character) {
    QString text = str;
    if (!character.isEmpty()) {
        const QChar c = character[0];
        qsizetype start = 0;
        while (start < text.size() && text[start] == c)
            ++start;
        qsizetype end = text.size();
        // The bound matters when the text consists of that character alone: start has then reached
        // the end, and the result is empty.
        while (end > start && text[end - 1] == c)
            --end;
        text = text.mid(start, end - start);
    }
    text.remove('\t');
    text.remove('\n');
    text.remove('\r');
    return text;
}

} // namespace oralnest
