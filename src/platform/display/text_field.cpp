/*
 * Wraps a Qt Quick Text item as a sprite, for plain text or filtered HTML. The setters only store
 * their value and then call apply(), which pushes the whole state to the item and ends in
 * syncItemSize(). Measurements are read back from the item on request, so nothing here caches a
 * size.
 */
#include "platform/display/text_field.h"

#include "platform/display/qml_items.h"

#include <QFont>
#include <QQuickItem>

namespace oralnest::display {

namespace {

// Values of Qt Quick's Text enumerations.
constexpr int PLAIN_TEXT = 0, RICH_TEXT = 1;
constexpr int NO_WRAP = 0, WRAP = 4;
constexpr int ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 4;

int alignment(Align align) {
    return align == Align::Right ? ALIGN_RIGHT : align == Align::Center ? ALIGN_CENTER : ALIGN_LEFT;
}

} // namespace

TextField::TextField(const QString& text, TextFormat format)
    : Sprite(createQuickItem("import QtQuick\nText { renderType: Text.QtRendering }")),
      format_(std::move(format)) {
    // Runs after format_ is initialised, because apply() reads the format.
    setText(text);
}

TextField::~TextField() = default;

void TextField::setText(const QString& text) {
    html_ = false;
    styled_ = false;
    source_ = text;
    plain_ = text;
    apply();
}

void TextField::setHtml(const QString& html, const StyleSheet* styles) {
    const SafeHtml safe = SafeHtml::from(html);
    html_ = true;
    styled_ = styles != nullptr;
    // The style element goes into source_ alone; plain_ comes from the filtered HTML, so text()
    // does not return the CSS.
    source_ = styles ? "<style>" + styles->css() + "</style>" + safe.html : safe.html;
    plain_ = safe.plain;
    apply();
}

void TextField::setFormat(TextFormat format) {
    format_ = std::move(format);
    apply();
}

void TextField::setWordWrap(bool wrap) {
    wrap_ = wrap;
    apply();
}

void TextField::apply() {
    QQuickItem* text = item();
    QFont font(format_.font.isEmpty() ? DEFAULT_FONT : format_.font);
    // Rounded to a whole pixel and kept at 1 or more, since QFont refuses a pixel size of zero:
    // 24.5 becomes 25 and 0.3 becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(format_.size))));
    // With a style sheet these stay out of its way, while the font family and pixel size are still
    // set from the format.
    if (!styled_) {
        font.setBold(format_.bold);
        text->setProperty("color", format_.color);
        text->setProperty("horizontalAlignment", alignment(format_.align));
    }
    text->setProperty("font", font);
    text->setProperty("wrapMode", wrap_ && hasExplicitWidth() ? WRAP : NO_WRAP);
    // The format is set before the text, so that the text is never parsed in a format that it is not.
    text->setProperty("textFormat", html_ ? RICH_TEXT : PLAIN_TEXT);
    text->setProperty("text", source_);
    syncItemSize();
}

// Without an explicit size the item is reset to its implicit one, so it follows the text again
// instead of keeping an earlier width or height.
void TextField::syncItemSize() {
    QQuickItem* text = item();
    if (hasExplicitWidth())
        text->setWidth(width());
    else
        text->resetWidth();
    if (hasExplicitHeight())
        text->setHeight(height());
    else
        text->resetHeight();
    // Set here as well as in apply(), so that a call made after only the size changed still
    // matches wrapping to the width.
    text->setProperty("wrapMode", wrap_ && hasExplicitWidth() ? WRAP : NO_WRAP);
}

double TextField::textWidth() const {
    return item()->property("contentWidth").toDouble();
}

double TextField::textHeight() const {
    return item()->property("contentHeight").toDouble();
}

int TextField::numLines() const {
    return item()->property("lineCount").toInt();
}

} // namespace oralnest::display
