#pragma once

#include <QColor>
#include <QString>

#include <map>
#include <optional>

namespace oralnest::display {

enum class Align { Left, Center, Right };

/// What one style class sets; what it leaves unset is inherited.
struct TextStyle {
    std::optional<QColor> color;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<QString> family;
    /// Extra space between lines.
    std::optional<double> leading;
    std::optional<Align> align;
};

/// Style classes for HTML text, written as a style sheet in front of the text.
class StyleSheet {
public:
    void set(const QString& className, TextStyle style) { classes_[className] = std::move(style); }
    const TextStyle* find(const QString& className) const;
    QString css() const;

private:
    std::map<QString, TextStyle> classes_;
};

/// HTML from packages and servers, reduced to the tags that the app uses: span (class), font (color, size,
/// face), b, br and p (class, align). Everything else, including every other tag and attribute, shows as
/// the literal text it was, so nothing can fetch a file or an address. A line break in the text is kept as
/// one.
struct SafeHtml {
    QString html;
    /// The same text without markup, as it reads.
    QString plain;

    static SafeHtml from(const QString& untrusted);
};

} // namespace oralnest::display
