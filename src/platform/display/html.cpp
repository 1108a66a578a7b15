/*
 * Reduces markup to a small set of tags, gives its plain reading beside it, and writes style
 * classes as CSS. SafeHtml::from walks the text once, trying a pattern at each "<" or "&";
 * rewrite() builds an allowed tag anew from checked parts, and the rest is escaped as text. The
 * html and plain strings grow side by side, so a new case has to feed both.
 */
#include "platform/display/html.h"

#include <QRegularExpression>

#include <vector>

namespace oralnest::display {

namespace {

// Opaque colours become "#rrggbb", others "#aarrggbb" with alpha in front.
QString colourName(const QColor& colour) {
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}

const QRegularExpression ENTITY(R"re(^&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});)re");
// rewrite() and from() read the groups by number: 1 is the closing slash, 2 the name, 3 the
// attributes. Excluding "<" and ">" from the attributes keeps a match from running into the next
// tag.
const QRegularExpression TAG(R"re(^<\s*(/?)\s*([a-zA-Z]+)((?:\s+[^<>]*?)?)\s*(/?)\s*>)re");
// A value lands in group 2, 3 or 4 by its quoting and the other two stay empty, which is why
// rewrite() can simply join them.
const QRegularExpression ATTRIBUTE(R"re(([a-zA-Z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re");

// This and the value patterns below admit no quotes or angle brackets, because rewrite() puts the
// value between double quotes without escaping it. A looser pattern would need escaping there.
const QRegularExpression CLASS_VALUE(R"re(^[A-Za-z0-9_ -]{1,64}$)re");
const QRegularExpression COLOUR_VALUE(R"re(^(#[0-9a-fA-F]{3,8}|[a-zA-Z]{3,20})$)re");
const QRegularExpression SIZE_VALUE(R"re(^[0-9]{1,3}$)re");
const QRegularExpression FACE_VALUE(R"re(^[\p{L}\p{N} ,_-]{1,64}$)re");
const QRegularExpression ALIGN_VALUE(R"re(^(left|right|center|justify)$)re");

// Bounds of the text in which a tag or an entity is looked for. Matching against the whole rest of the text
// made each "<" or "&" cost the length of what follows it, so a long text took quadratic time.
constexpr qsizetype LONGEST_TAG = 512;
// The longest text that ENTITY accepts has 10 characters, such as "&#1234567;".
constexpr qsizetype LONGEST_ENTITY = 16;

// The tag and attribute names must be lower case, as rewrite() lowers what it read before
// comparing.
struct Allowed {
    QString tag;
    std::vector<std::pair<QString, const QRegularExpression*>> attributes;
};

const std::vector<Allowed>& allowedTags() {
    static const std::vector<Allowed> tags{
        {"span", {{"class", &CLASS_VALUE}}},
        {"font", {{"color", &COLOUR_VALUE}, {"size", &SIZE_VALUE}, {"face", &FACE_VALUE}}},
        {"b", {}},
        {"br", {}},
        {"p", {{"class", &CLASS_VALUE}, {"align", &ALIGN_VALUE}}},
    };
    return tags;
}

QString escape(QStringView text) {
    return text.toString().toHtmlEscaped();
}

/// The tag re-written from its allowed parts, or nothing when it is not one of ours.
std::optional<QString> rewrite(const QRegularExpressionMatch& match) {
    const QString name = match.captured(2).toLower();
    const auto allowed = std::ranges::find(allowedTags(), name, &Allowed::tag);
    if (allowed == allowedTags().end())
        return std::nullopt;
    // A closing tag loses its attributes. The empty string for "</br>" still counts as one of
    // ours, unlike nullopt, so the tag is not shown as text.
    if (!match.captured(1).isEmpty())
        return name == "br" ? QString() : "</" + name + ">";
    // Attributes that are unlisted or fail their pattern are left out: <FONT size='18' id=x>
    // becomes <font style="font-size:18px">.
    QString out = "<" + name;
    auto attributes = ATTRIBUTE.globalMatch(match.captured(3));
    while (attributes.hasNext()) {
        const auto attribute = attributes.next();
        const QString key = attribute.captured(1).toLower();
        QString value = attribute.captured(2) + attribute.captured(3) + attribute.captured(4);
        // Trimming comes before the match because "$" also accepts a position just ahead of a
        // final line break.
        value = value.trimmed();
        for (const auto& [allowedKey, pattern] : allowed->attributes) {
            if (key != allowedKey || !pattern->match(value).hasMatch())
                continue;
            // Sizes are pixels, as the app's texts mean them, not HTML's steps of 1 to 7.
            if (key == "size")
                out += QString(" style=\"font-size:%1px\"").arg(value);
            else
                out += QString(" %1=\"%2\"").arg(key, value);
        }
    }
    return out + (name == "br" ? " />" : ">");
}

} // namespace

const TextStyle* StyleSheet::find(const QString& className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : &found->second;
}

QString StyleSheet::css() const {
    QString css = "p { margin-top: 0px; margin-bottom: 0px; }\n";
    for (const auto& [name, style] : classes_) {
        QStringList rules;
        if (style.color)
            rules << "color: " + colourName(*style.color);
        if (style.size)
            rules << QString("font-size: %1px").arg(*style.size);
        if (style.bold)
            rules << QString("font-weight: %1").arg(*style.bold ? "bold" : "normal");
        // Quotes and backslashes are removed because the name stands inside single quotes, which
        // they could end early.
        if (style.family && !style.family->isEmpty())
            rules << QString("font-family: '%1'").arg(QString(*style.family).remove('\'').remove('\\'));
        // The line-distance type makes Qt add this space between lines instead of taking it as the
        // whole line height.
        if (style.leading)
            rules << QString("line-height: %1px; -qt-line-height-type: line-distance").arg(*style.leading);
        if (style.align)
            rules << QString("text-align: %1")
                         .arg(*style.align == Align::Right    ? "right"
                              : *style.align == Align::Center ? "center"
                                                              : "left");
        // A class "title" with size 18 and bold set gives ".title { font-size: 18px; font-weight:
        // bold }".
        css += "." + name + " { " + rules.join("; ") + " }\n";
    }
    return css;
}

SafeHtml SafeHtml::from(const QString& untrusted) {
    SafeHtml safe;
    qsizetype i = 0;
    while (i < untrusted.size()) {
        const QStringView rest = QStringView(untrusted).mid(i);
        const QChar c = untrusted[i];
        if (c == '<') {
            const auto tag = TAG.match(rest.left(LONGEST_TAG));
            if (tag.hasMatch()) {
                if (const auto ours = rewrite(tag)) {
                    safe.html += *ours;
                    const QString name = tag.captured(2).toLower();
                    // Only the closing p breaks the line in the plain text, so a paragraph counts
                    // once.
                    if (name == "br" || (name == "p" && !tag.captured(1).isEmpty()))
                        safe.plain += '\n';
                } else {
                    safe.html += escape(tag.capturedView(0));
                    safe.plain += tag.capturedView(0);
                }
                i += tag.capturedLength(0);
                continue;
            }
        } else if (c == '&') {
            const auto entity = ENTITY.match(rest.left(LONGEST_ENTITY));
            if (entity.hasMatch()) {
                // Copied unescaped, since escaping would turn "&lt;" into "&amp;lt;" and show the
                // entity's source.
                safe.html += entity.capturedView(0);
                // Entities other than these four keep their source form in the plain text, e.g.
                // "&quot;".
                safe.plain += entity.capturedView(0) == u"&nbsp;"  ? QString(' ')
                              : entity.capturedView(0) == u"&lt;"  ? QString('<')
                              : entity.capturedView(0) == u"&gt;"  ? QString('>')
                              : entity.capturedView(0) == u"&amp;" ? QString('&')
                                                                   : entity.captured(0);
                i += entity.capturedLength(0);
                continue;
            }
        }
        // A line break in the source is one on the display, as the app's texts are written.
        safe.html += c == '\n' ? QString("<br />") : escape(rest.left(1));
        // A "<" or "&" that matched nothing also ends here and moves on by one character, so "a <
        // b" gives "a &lt; b" and the loop always advances.
        safe.plain += c;
        ++i;
    }
    // Drops the break left by a last "</p>": "<p>Hi</p>" reads "Hi".
    safe.plain = safe.plain.trimmed();
    return safe;
}

} // namespace oralnest::display
