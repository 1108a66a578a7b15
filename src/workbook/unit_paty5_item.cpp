/*
 * Builds a page of pictures, one row per question, where the user gives a picture a number by
 * tapping one of five buttons. `setItem` makes the rows, and the rows make the buttons and
 * register them with the shared command, which `clearData` later uses to wipe the answers. A tap
 * is broadcast through `UnitMessage`, so the other buttons of that row drop their chosen look,
 * while the tapped one stores its number. The command's list must be cleared before a build,
 * because it otherwise keeps entries of the one before.
 */
#include "workbook/unit_paty5_item.h"

#include "content/question_store.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "records/edition_data.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"
#include "workbook/listen_grading.h"

namespace oralnest::workbook {
namespace {

constexpr double ROW_GAP = 5, FIRST_BUTTON = 170, BUTTON_STEP = 70, NUMBERS = 5;
// 170 + 4 * 70 + 60 = 510, which leaves 65 on either side when the row is centred in 640.
constexpr double ROW_WIDTH = FIRST_BUTTON + (NUMBERS - 1) * BUTTON_STEP + OrderItem::SIDE;

} // namespace

void UnitPary5Command::questionIds(OrderItem* button) {
    buttons_.emplace_back(button);
}

// A button that is gone gives null from its weak handle and is left out, so callers need no null
// check.
std::vector<OrderItem*> UnitPary5Command::buttons() const {
    std::vector<OrderItem*> live;
    for (const Weak<OrderItem>& button : buttons_)
        if (OrderItem* each = button.get())
            live.push_back(each);
    return live;
}

void UnitPary5Command::redo() {
    for (OrderItem* button : buttons()) {
        const int id = button->question() ? button->question()->questionId() : 0;
        // All five buttons of a row carry the same question; once its stored row is gone, this
        // check keeps the others from deleting it again.
        if (id > 0 && QuestionData::getQuestion(id))
            QuestionData::deleteQuestion(id);
        button->reset();
    }
}

OrderItem::OrderItem(QuestionPtr question, const UnitPaty5VO& vo)
    : ItemBase(ID), question_(std::move(question)), vo_(vo) {
    item_ = addChild(TextureManager::getScale9Image(TextureManager::PRACTICE_BG, QRectF(10, 10, 80, 40)));
    item_->setSize(SIDE, SIDE);
    changeItem_ =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, QRectF(5, 5, 40, 40)));
    changeItem_->setSize(SIDE, SIDE);
    auto* label =
        addChild(UiManager::getTextField(QString::number(vo_.order), 0, 0, 0, 0, Qt::black, 30, true));
    label->setWordWrap(false);
    label->setPosition((SIDE - label->textWidth()) / 2, (SIDE - label->textHeight()) / 2);
    label->setTouchable(false);
    const std::optional<QuestionInfo> stored = question_ ? QuestionStore::load(*question_) : std::nullopt;
    // A stored number restores just the look: `armed_` stays true, so the first tap on a restored
    // button chooses and stores it again instead of clearing it.
    showChosen(stored && stored->record == vo_.order);
    UnitMessage::dispatch().addEventListener(INIT_DATA, *this,
                                             [this](const UnitPaty5VO& tapped) { initData(tapped); });
    addEventListener(TOUCH, *this, [this](const display::TouchEvent& touch) {
        if (UiManager::isClick(*this, touch))
            update();
    });
}

// With 2 chosen, a tap on 3 makes 2 idle through the broadcast, then shows 3 and stores it. A
// second tap on 3 clears its look and arms it again, but the stored 3 stays and shows up at the
// next build.
void OrderItem::update() {
    UnitMessage::send(UnitMessage::INIT_DATA, vo_);
    if (armed_) {
        showChosen(true);
        if (question_)
            Grading::storeChoice(*question_, numberScore(vo_.record, vo_.order), vo_.order);
    } else {
        showChosen(false);
    }
    armed_ = !armed_;
}

// Runs on every listening button, so the row's id picks the row and the index spares the tapped
// button, whose own state `update` sets.
void OrderItem::initData(const UnitPaty5VO& tapped) {
    if (tapped.unitPaty5ChildItemName == vo_.unitPaty5ChildItemName &&
        tapped.oderItemName != vo_.oderItemName)
        reset();
}

void OrderItem::reset() {
    showChosen(false);
    armed_ = true;
}

void OrderItem::showChosen(bool chosen) {
    item_->setVisible(!chosen);
    changeItem_->setVisible(chosen);
}

bool OrderItem::chosenLook() const {
    return changeItem_->visible();
}

// The listener must come off here, or a discarded button would still react to taps.
void OrderItem::destory() {
    UnitMessage::dispatch().removeEventListener(INIT_DATA, *this);
    removeChildren();
}

UnitPaty5ChildItem::UnitPaty5ChildItem(QuestionPtr question, UnitPary5Command& command) : ItemBase(ID) {
    auto* frame =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
    frame->setSize(PICTURE, PICTURE);
    frame->setX(10);
    if (question)
        if (std::unique_ptr<display::Image> picture = unitPicture(question->question, PICTURE, PICTURE)) {
            picture->setPosition(10 + (PICTURE - picture->width() * picture->scaleX()) / 2,
                                 (PICTURE - picture->height() * picture->scaleY()) / 2);
            addChild(std::move(picture));
        }
    const QString id = question ? question->id : QString();
    for (int k = 0; k < NUMBERS; ++k) {
        // `k` counts from 0 and the number from 1: k = 4 is the button "5" at x = 170 + 4 * 70 =
        // 450. A row without a question still gets its buttons, but they store nothing.
        auto* button = addChild(std::make_unique<OrderItem>(
            question, UnitPaty5VO{.id = id,
                                  .unitPaty5ChildItemName = id,
                                  .oderItemName = QString::number(k),
                                  .command = &command,
                                  .record = question ? question->record : QString(),
                                  .order = k + 1}));
        button->setPosition(FIRST_BUTTON + k * BUTTON_STEP, (PICTURE - OrderItem::SIDE) / 2);
        command.questionIds(button);
        orders_.push_back(button);
    }
}

void UnitPaty5ChildItem::destory() {
    for (OrderItem* button : orders_)
        button->destory();
    orders_.clear();
    removeChildren();
}

// The command is kept by reference and must outlive the page.
UnitPaty5Item::UnitPaty5Item(double height, UnitPary5Command& command, std::vector<QuestionPtr> questions)
    : ExercisePage(ID, height), command_(command), questions_(std::move(questions)) {}

void UnitPaty5Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    destory();
    command_.clear();
    auto* scroller = make<display::ScrollContainer>(640, pageHeight());
    scroller->setThumbVisible(false);
    // The first row stands at the top of the page, so that four rows fit the page of a phone without
    // scrolling.
    double y = 0;
    // The rows come from `questions_`, not from the argument, and stand 150 + 5 = 155 apart: y =
    // 0, 155, 310.
    for (const QuestionPtr& each : questions_) {
        auto* row = scroller->addChild(std::make_unique<UnitPaty5ChildItem>(each, command_));
        row->setPosition((640 - ROW_WIDTH) / 2, y);
        y += UnitPaty5ChildItem::PICTURE + ROW_GAP;
        rows_.push_back(row);
    }
    scroller->addChild(std::make_unique<display::Sprite>())->setY(y + 15);
}

QStringList UnitPaty5Item::answers() const {
    QStringList numbers;
    // A missing question gives an empty entry, so that positions in the list still match the rows.
    for (const QuestionPtr& each : questions_)
        numbers << (each ? each->record : QString());
    return numbers;
}

void UnitPaty5Item::clearData() {
    command_.redo();
}

void UnitPaty5Item::destory() {
    // The rows go first, while their pointers are still valid, so that their buttons leave the
    // dispatcher before the base tears the page down.
    for (UnitPaty5ChildItem* row : rows_)
        row->destory();
    rows_.clear();
    ExercisePage::destory();
}

} // namespace oralnest::workbook
