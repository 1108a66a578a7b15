#pragma once

#include "platform/display/html.h"
#include "platform/display/sprite.h"

#include <QColor>
#include <QString>

namespace oralnest::display {

/// How plain text, or HTML text without a style sheet, is drawn.
struct TextFormat {
    /// Empty for the default font, which has Chinese and a real bold.
    QString font;
    double size = 24;
    QColor color = Qt::black;
    bool bold = false;
    Align align = Align::Left;
};

/// Text, plain or HTML, measured as soon as it is set. With a width it wraps at that width; without one it
/// stays on its lines and is as wide as they are. HTML is always made safe first (see SafeHtml).
class TextField : public Sprite {
public:
    static inline const QString DEFAULT_FONT = "Noto Sans CJK SC";

    explicit TextField(const QString& text = {}, TextFormat format = {});
    ~TextField() override;

    void setText(const QString& text);
    /// HTML in our small subset; with a style sheet, its classes style the text and the format's colour,
    /// size, boldness and alignment do not apply.
    void setHtml(const QString& html, const StyleSheet* styles = nullptr);
    /// The text as it reads, without markup.
    const QString& text() const { return plain_; }
    bool isHtml() const { return html_; }

    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    /// On by default; only a text with a width wraps.
    void setWordWrap(bool wrap);

    /// The size of the laid-out text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    QString shownText() const override { return plain_; }

protected:
    bool hitsOwnArea() const override { return true; }
    QSizeF contentSize() const override { return {textWidth(), textHeight()}; }
    void syncItemSize() override;

private:
    void apply();

    QString plain_;
    QString source_;
    bool html_ = false;
    bool styled_ = false;
    TextFormat format_;
    bool wrap_ = true;
};

} // namespace oralnest::display
