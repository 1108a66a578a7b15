/*
 * Makes client text fit for one log line: printable cuts it first, then escapes what needsEscape
 * finds, or returns it unchanged when there is nothing to escape.
 */
#include "log_text.h"

namespace oralnest::server {
namespace {

bool needsEscape(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:       // C0, DEL and C1, the line feed among them
    case QChar::Other_Format:        // the marks that reorder a line
    case QChar::Separator_Line:      // U+2028
    case QChar::Separator_Paragraph: // U+2029
        return true;
    default:
        return false;
    }
}

} // namespace

QString printable(const QString& text) {
    const QStringView shown = QStringView(text).left(LONGEST_LOGGED);
    // A text of 250 characters ends in "...(50 more characters)". The cut counts characters before
    // escaping, so the finished line can be longer than LONGEST_LOGGED.
    const QString rest = text.size() > LONGEST_LOGGED
                             ? QStringLiteral("...(%1 more characters)").arg(text.size() - LONGEST_LOGGED)
                             : QString();
    // The backslash is escaped as well, or a typed backslash and "n" would look like an escaped
    // line feed.
    if (!std::ranges::any_of(shown, [](QChar c) { return c == '\\' || needsEscape(c); }))
        return shown.toString() + rest;
    QString line;
    line.reserve(shown.size() + 16);
    for (const QChar c : shown) {
        if (c == '\\')
            line += QLatin1String("\\\\");
        else if (c == '\n')
            line += QLatin1String("\\n");
        else if (c == '\r')
            line += QLatin1String("\\r");
        else if (c == '\t')
            line += QLatin1String("\\t");
        else if (needsEscape(c))
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line + rest;
}

} // namespace oralnest::server
