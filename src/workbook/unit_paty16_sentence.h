#pragma once

#include "platform/display/text_field.h"

#include <vector>

namespace oralnest::workbook {

/// A piece of a sentence: plain text, or a marked piece (a filled blank, a numbered gap) that shows
/// underlined and is never broken across lines.
struct SentenceRun {
    QString text;
    bool marked = false;

    bool operator==(const SentenceRun&) const = default;
};

/// A sentence laid out word by word over a width, its marked pieces underlined; a "\n" breaks the line.
/// The display's HTML has no underline, so the sentence is set piece by piece.
class SentenceText : public display::Sprite {
public:
    /// The blue of the passage's numbered gaps.
    static inline const QColor MARK{0x2A9EC3};

    /// The marked pieces show in `mark`, their underline too.
    SentenceText(double width, display::TextFormat format, QColor mark);

    void setRuns(const std::vector<SentenceRun>& runs);
    /// The sentence as it reads.
    const QString& text() const { return plain_; }
    double textHeight() const { return height_; }
    QString shownText() const override { return plain_; }

private:
    void place(const QString& piece, bool marked);
    void newLine();

    double width_;
    display::TextFormat format_;
    QColor mark_;
    double lineHeight_ = 0, x_ = 0, y_ = 0, height_ = 0;
    QString plain_;
};

} // namespace oralnest::workbook
