/*
 * Turns a jumbled word list into a page on which tapped words are written, and scores their order.
 * The list is split once for the buttons and once for the stored words, while the model sentence
 * and the answer both pass through comparedWord before they are matched. buildPage has to run
 * before refresh, which writes the chosen words and lays out the buttons. The bottom edge kept in
 * wordsBottom_ then places the answer key.
 */
#include "workbook/unit_paty17_item.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

const QString SEPARATOR = QStringLiteral(", ");
constexpr double CARD_X = 20, CARD_Y = 10, TEXT_WIDTH = 580;

QStringList compared(const QStringList& words) {
    QStringList kept;
    for (const QString& word : words)
        if (const QString each = comparedWord(word); !each.isEmpty())
            kept << each;
    return kept;
}

} // namespace

QStringList orderShownWords(const QString& list) {
    return list.isEmpty() ? QStringList() : list.split(SEPARATOR);
}

QStringList orderBankWords(const QString& list) {
    return orderShownWords(QString(list).remove('.'));
}

// Trimming comes last because removing a mark can bare a blank: "Here !" becomes "here".
QString comparedWord(const QString& word) {
    QString each = word.toLower();
    each.remove('.').remove('?').remove('!');
    return each.trimmed();
}

QStringList orderModelWords(const QString& sentence) {
    return compared(sentence.split(' '));
}

// An empty model sentence never counts as matched, although an empty answer would equal it.
int wordOrderScore(const QString& sentence, const QStringList& chosen) {
    const QStringList model = orderModelWords(sentence);
    return objective(!model.isEmpty() && compared(chosen) == model);
}

Exercise17Item::Exercise17Item(double height) : WordBankPage(ID, height) {}

QStringList Exercise17Item::bankWords() const {
    return vo_ ? orderBankWords(vo_->question) : QStringList();
}

QStringList Exercise17Item::shownWords() const {
    return vo_ ? orderShownWords(vo_->question) : QStringList();
}

void Exercise17Item::buildPage() {
    // Word order's page is as wide as the strip's step even for a single question.
    content().setWidth(UiManager::WIDTH);
    const QString lines = writingLines(TEXT_WIDTH);
    // The lines are added first because their height sizes the card, then raised above it.
    // written_ follows at the same position, so the words lie on the lines.
    auto* under = content().addChild(text(lines, TEXT_WIDTH));
    card(CARD_X, CARD_Y, 600, under->textHeight() + 40);
    content().setChildIndex(under, content().numChildren() - 1);
    under->setPosition(CARD_X + 10, CARD_Y + 10);
    written_ = content().addChild(text(QString(), TEXT_WIDTH, true));
    written_->setPosition(under->x(), under->y());
    cardBottom_ = CARD_Y + under->textHeight() + 40;
}

void Exercise17Item::refresh() {
    if (!written_ || !vo_)
        return;
    const QStringList shown = shownWords();
    QString line = QStringLiteral(" ");
    // The chosen indexes point into the shown words; one outside the list is skipped.
    for (int index : chosen_)
        if (index >= 0 && index < shown.size())
            line += shown[index] + ' ';
    written_->setText(line);
    wordsBottom_ =
        layoutWords({.left = 20, .top = cardBottom_ + 30, .right = 620, .minWidth = 127, .step = 157});
    moveAnswerKey(wordsBottom_ + 30);
}

QString Exercise17Item::writtenText() const {
    return written_ ? written_->text() : QString();
}

void Exercise17Item::drawAnswerKey() {
    if (!vo_)
        return;
    double labelHeight = 0;
    display::Sprite* key = openAnswerKey(wordsBottom_ + 30, 20, labelHeight);
    const double top = labelHeight + 30;
    auto* under = key->addChild(text(writingLines(TEXT_WIDTH), TEXT_WIDTH));
    auto* box = &card(20, 0, 600, under->textHeight() + 20);
    // The box is taken from the parent that card gave it and put at the key's bottom, behind the
    // lines and the sentence.
    key->addChildAt(box->removeFromParent(), 0);
    box->setY(top);
    under->setPosition(30, top + 10);
    auto* model = key->addChild(text(vo_->record, TEXT_WIDTH, true));
    model->setPosition(30, top + 10);
}

} // namespace oralnest::workbook
