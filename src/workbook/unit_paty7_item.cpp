/*
 * Shows a statement, as a picture or as text, with two options to judge it right or wrong. The
 * page's `creat` builds the question area and both options and frames the stored choice. A tap is
 * broadcast through `UnitMessage`, and the options of that question take or drop the choice by
 * name. Nothing is saved at the tap: the chosen option stores its value when `CHECK_PAPERS` names
 * its question.
 */
#include "workbook/unit_paty7_item.h"

#include "content/question_store.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"
#include "workbook/listen_grading.h"
#include "workbook/pager.h"
#include "workbook/select_rect.h"

namespace oralnest::workbook {
namespace {

constexpr double PAGE_WIDTH = 640, PICTURE = 200, BAND = 90, GAP = 50;

} // namespace

UnitPaty7ChildItem::UnitPaty7ChildItem(QuestionPtr question) : ItemBase(ID), question_(std::move(question)) {
    rect_ = make<SelectRect>(SIDE + 11);
    rect_->setPosition(-5, -5);
    rect_->setVisible(false);
    // Listening starts in the constructor, but `vo_` is filled by `creat`, so `creat` has to
    // follow before the option is used.
    UnitMessage::dispatch().addEventListener(SELECT_IMG, *this,
                                             [this](const UnitPaty7VO& tapped) { select(tapped); });
    UnitMessage::dispatch().addEventListener(UnitScrolling::CHECK_PAPERS, *this,
                                             [this](const QuestionPtr& left) { check(left); });
    addEventListener(TOUCH, *this, [this](const display::TouchEvent& touch) {
        if (UiManager::isClick(*this, touch))
            UnitMessage::send(UnitMessage::SELECT_IMG, vo_);
    });
}

void UnitPaty7ChildItem::creat(const UnitPaty7VO& vo) {
    vo_ = vo;
    // The round mark stands on a white tile, as the other exercises' pictures do, so that the square marker
    // behind it shows as a frame rather than as a block of colour.
    addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, {5, 5, 40, 40}))
        ->setSize(SIDE, SIDE);
    auto picture = TextureManager::getImage(vo_.id == 0 ? TextureManager::R : TextureManager::W);
    picture->setSize(SIDE, SIDE);
    addChild(std::move(picture));
    // A stored choice sets the frame but not `chosen_`, so leaving the page without a tap writes
    // nothing.
    rect_->setVisible(vo_.select);
}

bool UnitPaty7ChildItem::framed() const {
    return rect_->visible();
}

void UnitPaty7ChildItem::select(const UnitPaty7VO& tapped) {
    if (tapped.parentId != vo_.parentId)
        return;
    const bool mine = tapped.name == vo_.name;
    // Both options run this for a tap: one gets the frame and a value, the other loses both, so at
    // most one of them stores an answer in `check`.
    rect_->setVisible(mine);
    // Option 0 stands for the value 1 and option 1 for 0, the same mapping as in
    // `UnitPaty7Item::creat`.
    if (mine)
        chosen_ = vo_.id == 0 ? QStringLiteral("1") : QStringLiteral("0");
    else
        chosen_.reset();
}

void UnitPaty7ChildItem::check(const QuestionPtr& left) {
    if (!left || !question_ || left->id != vo_.parentId || !chosen_)
        return;
    const int value = chosen_->toInt();
    // The page has already put this record through `judgeAnswer`, on the same question object,
    // before it made the options.
    Grading::storeChoice(*question_, judgeScore(question_->record, value), value);
}

void UnitPaty7ChildItem::destory() {
    // Both listeners come off, or a discarded option could still store an answer when its question
    // is left.
    UnitMessage::dispatch().removeEventListener(SELECT_IMG, *this);
    UnitMessage::dispatch().removeEventListener(UnitScrolling::CHECK_PAPERS, *this);
    removeChildren();
}

UnitPaty7Item::UnitPaty7Item(double height) : ExercisePage(ID, height) {}

void UnitPaty7Item::creat(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    // Runs before the null test, so a null question leaves an empty page rather than the old one.
    destory();
    if (!question)
        return;
    // The model answer is kept as it is shown, so that the answer bar and the grading read "对" or "错".
    question->record = judgeAnswer(question->record);
    // The options start at 200 + 50 = 250 under a picture and at 90 + 50 = 140 under text.
    const double top = addQuestion(*question) + GAP;
    const std::optional<QuestionInfo> stored = QuestionStore::load(*question);
    // The free width is split into three equal gaps: left, middle and right.
    const double gap = (PAGE_WIDTH - 2 * UnitPaty7ChildItem::SIDE) / 3;
    for (int index = 0; index < 2; ++index) {
        const int value = index == 0 ? 1 : 0;
        auto* option = addChild(std::make_unique<UnitPaty7ChildItem>(question));
        // Question "12" names its options "120" and "121". With nothing stored neither is framed,
        // while a stored 0 frames the second.
        option->creat({.answer = value,
                       .parentId = question->id,
                       .name = question->id + QString::number(index),
                       .id = index,
                       .select = stored && stored->record == value,
                       .record = question->record});
        option->setPosition(gap + index * (UnitPaty7ChildItem::SIDE + gap), top);
        options_.push_back(option);
    }
}

// Returns the height of the question area, from which the caller places the options.
double UnitPaty7Item::addQuestion(const QuestionVO& question) {
    if (isPicture(question.question)) {
        // The picture's white tile is the picture's own square, at the top of the page.
        questionArea_ = addChild(
            TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
        questionArea_->setSize(PICTURE, PICTURE);
        questionArea_->setPosition((PAGE_WIDTH - PICTURE) / 2, 0);
        if (std::unique_ptr<display::Image> picture = unitPicture(question.question, PICTURE, PICTURE)) {
            // The picture is a child of the page, not of the tile, so it is centred in the page
            // width: shown at 200 by 120 it stands at (220, 40), over the tile at x = 220.
            picture->setPosition((PAGE_WIDTH - picture->width() * picture->scaleX()) / 2,
                                 (PICTURE - picture->height() * picture->scaleY()) / 2);
            addChild(std::move(picture));
        }
        return PICTURE;
    }
    auto* band = addChild(
        TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK_ROUND_HALF, QRectF(10, 10, 30, 30)));
    band->setSize(PAGE_WIDTH, BAND);
    questionArea_ = band;
    auto* text = addChild(UiManager::getTextField(question.question, 10, 0, 620, 0, Qt::black, 30));
    // Text 40 high is set at y = 25 in the band of 90.
    text->setY((BAND - text->textHeight()) / 2);
    return BAND;
}

void UnitPaty7Item::destory() {
    // The options leave the dispatcher while their pointers are still valid; the base tears the
    // page down after that.
    for (UnitPaty7ChildItem* option : options_)
        option->destory();
    options_.clear();
    questionArea_ = nullptr;
    ExercisePage::destory();
}

} // namespace oralnest::workbook
