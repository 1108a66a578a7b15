/*
 * Sets a sentence as separate text fields with drawn underlines, wrapping it by hand. setRuns
 * clears the sprite, cuts the plain runs into pieces and passes them in order to place. There the
 * shared cursor x_, y_ moves on by each piece's width, and newLine moves it down and raises
 * height_.
 */
#include "workbook/unit_paty16_sentence.h"

#include "platform/display/shapes.h"

#include <QRegularExpression>

namespace oralnest::workbook {
namespace {

/// A word of the sentence; the sentence as a whole is what reads, so its pieces report no text.
class Piece : public display::TextField {
public:
    using display::TextField::TextField;
    QString shownText() const override { return {}; }
};

} // namespace

SentenceText::SentenceText(double width, display::TextFormat format, QColor mark)
    : width_(width), format_(std::move(format)), mark_(mark) {
    Piece probe(QStringLiteral("Ag"), format_);
    probe.setWordWrap(false);
    lineHeight_ = probe.textHeight();
}

void SentenceText::setRuns(const std::vector<SentenceRun>& runs) {
    removeChildren();
    plain_.clear();
    x_ = y_ = 0;
    height_ = lineHeight_;
    // Splits into line breaks, words and stretches of blanks, so that "go on" gives "go", " " and
    // "on".
    static const QRegularExpression pieces(QStringLiteral("\\n|[^ \\n]+| +"));
    for (const SentenceRun& run : runs) {
        plain_ += run.text;
        if (run.marked) {
            place(run.text, true);
            continue;
        }
        for (auto match = pieces.globalMatch(run.text); match.hasNext();)
            place(match.next().captured(), false);
    }
}

void SentenceText::place(const QString& piece, bool marked) {
    if (piece == "\n")
        return newLine();
    // Plain blanks that would open a line are dropped, which keeps wrapped words flush left;
    // marked ones stay.
    const bool blank = piece.trimmed().isEmpty() && !marked;
    if (blank && x_ == 0)
        return;
    // Qt measures a line without its trailing blanks; fixed blanks keep their width.
    auto* field = make<Piece>(
        QString(piece).replace(' ', QChar(0x00A0)),
        display::TextFormat{format_.font, format_.size, marked ? mark_ : format_.color, format_.bold});
    field->setWordWrap(false);
    // With a width of 100, a word 30 wide at x_ 80 would end at 110 and moves down. At x_ 0 it
    // stays however wide it is, since a new line gives no more room.
    if (!blank && x_ > 0 && x_ + field->textWidth() > width_)
        newLine();
    field->setPosition(x_, y_);
    if (marked)
        addChild(display::makeLine({x_, y_ + lineHeight_ - 3},
                                   {x_ + field->textWidth(), y_ + lineHeight_ - 3}, 2, mark_));
    x_ += field->textWidth();
}

void SentenceText::newLine() {
    x_ = 0;
    y_ += lineHeight_;
    height_ = y_ + lineHeight_;
}

} // namespace oralnest::workbook
