/*
 * Shows the words chosen from a bank as comma-separated text over ruled writing lines, and the
 * model words in the same style as a key. buildPage() creates the parts without their final
 * places; refresh() fills in the text and stacks card, lines and key under the word bank, whose
 * height can vary.
 */
#include "workbook/unit_paty24_item.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

constexpr double LEFT = 10, TEXT_WIDTH = 600;

} // namespace

Exercise24Item::Exercise24Item(double height) : WordBankPage(ID, height) {}

void Exercise24Item::buildPage() {
    lines_ = content().addChild(text(writingLines(TEXT_WIDTH), TEXT_WIDTH));
    card_ = &card(LEFT, 0, 620, lines_->textHeight() + 40);
    // The card is created after the lines, so the lines are moved to the top to stay visible over
    // it.
    content().setChildIndex(lines_, content().numChildren() - 1);
    written_ = content().addChild(text(QString(), TEXT_WIDTH, true));
}

void Exercise24Item::refresh() {
    // written_ is the last part that buildPage() sets, so once it is there, card_ and lines_ are
    // too.
    if (!written_ || !vo_)
        return;
    written_->setText(chosenWords().join(QStringLiteral(", ")));
    const double bottom = layoutWords({.left = LEFT, .top = 20, .right = 630, .minWidth = 186, .step = 216});
    card_->setY(bottom + 50);
    lines_->setPosition(LEFT + 10, card_->y() + 10);
    written_->setPosition(lines_->x(), lines_->y());
    // The key keeps the same distance of 30 below the card as drawAnswerKey() gives it on opening.
    moveAnswerKey(card_->y() + card_->height() + 30);
}

QString Exercise24Item::writtenText() const {
    return written_ ? written_->text() : QString();
}

void Exercise24Item::drawAnswerKey() {
    if (!vo_)
        return;
    double labelHeight = 0;
    display::Sprite* key = openAnswerKey(card_->y() + card_->height() + 30, LEFT, labelHeight);
    const double top = labelHeight + 20;
    auto* under = key->addChild(text(writingLines(TEXT_WIDTH), TEXT_WIDTH));
    auto* box = &card(LEFT, 0, 620, under->textHeight() + 20);
    // The box moves from its first parent into the key, at index 0, so that it lies behind the
    // lines.
    key->addChildAt(box->removeFromParent(), 0);
    box->setY(top);
    under->setPosition(LEFT + 10, top + 10);
    auto* model = key->addChild(text(members(vo_->record).join(QStringLiteral(", ")), TEXT_WIDTH, true));
    model->setPosition(LEFT + 10, top + 10);
}

} // namespace oralnest::workbook
