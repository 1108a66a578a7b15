/*
 * Builds a question card whose height follows its content, then puts the reference answers in the
 * space that is left. setItem() runs the steps in a fixed order: the text or picture builder
 * returns the card height, and the card, the buttons and the answer label are all placed from that
 * number. The answer list goes under its label or, on a short page, beside it.
 */
#include "workbook/unit_paty3_item.h"

#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/unit_paty2_item.h"

namespace oralnest::workbook {
namespace {

constexpr double CARD_TOP = 10, MIN_CARD_HEIGHT = 300, PICTURES_Y = 15, PICTURES_HEIGHT = 300;
constexpr double LINE_GAP = 10, LABEL_X = 20;

display::TextFormat arial(double size, display::Align align = display::Align::Left) {
    return {.font = UiManager::EN_FONT, .size = size, .color = Qt::black, .bold = false, .align = align};
}

} // namespace

UnitPaty3Item::UnitPaty3Item(double height) : ReadAloudPage(ID, height, false) {}

// "Yes.|No." becomes "1.Yes." and "2.No.", while a record without "|" comes back as one line with
// no number.
QStringList UnitPaty3Item::answerLines(const QString& record) {
    const QStringList alternatives = record.split('|');
    if (alternatives.size() < 2)
        return alternatives;
    QStringList lines;
    for (qsizetype i = 0; i < alternatives.size(); ++i)
        lines << QString::number(i + 1) + "." + alternatives[i];
    return lines;
}

void UnitPaty3Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    if (!question)
        return;
    // The minimum height is provisional; the real one is set below, once the content has been
    // built and measured.
    auto* card = addChild(readAloudCard(MIN_CARD_HEIGHT));
    card->setY(CARD_TOP);
    // Looks for the same two substrings as namesPicture(), but in the whole question, so one
    // picture piece is enough to choose the picture layout.
    const bool withPictures = question->question.contains("png") || question->question.contains("jpg");
    const double cardHeight =
        withPictures ? buildPictures(question->question) : buildText(question->question);
    card->setHeight(cardHeight);
    // Index 0 keeps the card behind the content, whatever the builders have added.
    setChildIndex(card, 0);
    placeButtons(*this, cardHeight - buttonSide() - 5, !question->mp3.isEmpty());
    restoreRow();
    buildAnswers(CARD_TOP + cardHeight + 5);
}

// Returns the height that the card needs: 400 without a caption, 440 with one that is 40 high.
double UnitPaty3Item::buildPictures(const QString& question) {
    const double width = vo_ && vo_->num == 1 ? 642 : 640;
    pictures_ = make<display::ScrollContainer>(width, PICTURES_HEIGHT);
    pictures_->setY(PICTURES_Y);
    auto thumb = TextureManager::getScale9Image(TextureManager::RECT_BLACK_ROUND, QRectF(5, 5, 40, 40));
    thumb->setWidth(15);
    thumb->setAlpha(0.66);
    pictures_->setThumb(std::move(thumb));
    pictures_->setThumbVisible(true);
    int stacked = 0;
    for (const QString& piece : question.split('|')) {
        if (!UnitPaty2Item::namesPicture(piece)) {
            // There is one caption field, created at the first text piece; a later text piece
            // replaces its text.
            if (!caption_) {
                caption_ = make<display::TextField>(QString(), arial(30, display::Align::Center));
                caption_->setWidth(580);
                caption_->setWordWrap(true);
                caption_->setPosition(30, 315);
            }
            caption_->setText(piece);
            continue;
        }
        auto image = unitPicture(piece);
        // A picture that did not load is not counted in `stacked`, so it leaves no gap in the
        // column.
        if (!image)
            continue;
        image->setPosition((width - image->width()) / 2, stacked * image->height());
        pictures_->addChild(std::move(image));
        ++stacked;
    }
    return std::max(MIN_CARD_HEIGHT, (caption_ ? caption_->height() : 0) + 400);
}

double UnitPaty3Item::buildText(const QString& question) {
    // The data can hold a backslash followed by "n" as two characters; these become a real line
    // break. The replacement works on a copy, as the question is const.
    text_ = make<display::TextField>(QString(question).replace("\\n", "\n"), arial(36));
    text_->setWidth(500);
    text_->setWordWrap(true);
    text_->setPosition(40, 20);
    // With a button side of 80, a text 100 high needs 200 and gets the minimum of 300, while one
    // 250 high gets 350.
    return std::max(MIN_CARD_HEIGHT, text_->height() + buttonSide() + 20);
}

// Needs a non-null vo_, which setItem() ensures by returning early for a null question.
void UnitPaty3Item::buildAnswers(double labelTop) {
    auto* label = make<display::TextField>(ANSWERS_LABEL,
                                           display::TextFormat{.size = 30, .color = Qt::black, .bold = true});
    label->setPosition(LABEL_X, labelTop);
    const double below = labelTop + label->height();
    // The list goes below only if at least one label height is free there. On a page of 700 with a
    // label 40 high, `below` may be at most 660.
    const bool under = pageHeight() - below >= label->height();
    const double lineWidth = under ? 600 : 450;

    // The list starts one label high in both layouts. Beside the label it keeps that height and
    // scrolls; below it, the timer extends it to the page end.
    auto list = std::make_unique<display::ScrollContainer>(lineWidth, label->height());
    double y = 0;
    for (const QString& line : answerLines(vo_->record)) {
        auto* text = list->make<display::TextField>(line, arial(32));
        text->setWidth(lineWidth);
        text->setWordWrap(true);
        text->setY(y);
        y += text->height() + LINE_GAP;
    }
    list_ = addChild(std::move(list));
    if (!under) {
        list_->setPosition(LABEL_X + label->width() + LINE_GAP, labelTop);
        return;
    }
    list_->setPosition(LABEL_X, below);
    Clock::after(LIST_DELAY, *this, [this, below] {
        // The subtraction is clamped at 0 so that the list can't get a negative height.
        if (list_)
            list_->setHeight(std::max(0.0, pageHeight() - below));
    });
}

} // namespace oralnest::workbook
