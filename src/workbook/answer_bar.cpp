/*
 * Draws a band with a fixed label and, to its right, the answers joined into one line. getAnswer
 * sets text and layout together, so each new set of answers is sized, measured and placed anew.
 */
#include "workbook/answer_bar.h"

#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::workbook {
namespace {

display::TextFormat dark(double size) {
    return {.size = size, .color = QColor(0x333333), .bold = true};
}

} // namespace

Answer::Answer() {
    auto* band = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_DARK, {5, 5, 40, 40}));
    band->setSize(UiManager::WIDTH, HEIGHT);
    make<display::Quad>(610, 5, Qt::black)->setPosition(20, 70);
    label_ = make<display::TextField>("正确答案:", dark(30));
    label_->setWordWrap(false);
    answer_ = make<display::TextField>(QString(), dark(30));
    answer_->setWordWrap(false);
    // An empty list gives both fields their first position.
    getAnswer({});
}

QString Answer::joined(const QStringList& answers) {
    QString text;
    for (const QString& answer : answers)
        text += answer + " ";
    return text;
}

void Answer::getAnswer(const QStringList& answers) {
    const QString text = joined(answers);
    // The trailing blank counts towards the size: a single answer of 35 characters makes a text of
    // 36 and is drawn at 25.
    answer_->setFormat(dark(sizeFor(text)));
    answer_->setText(text);
    label_->setPosition(10, (HEIGHT - label_->textHeight()) / 2);
    answer_->setPosition(label_->x() + label_->textWidth() + 20,
                         label_->y() + (label_->textHeight() - answer_->textHeight()) / 2);
}

QString Answer::answerText() const {
    return answer_->text();
}

} // namespace oralnest::workbook
