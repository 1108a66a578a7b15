/*
 * Shows a question with its options and keeps at most one of them marked. The options hold no
 * links to each other: a tap is broadcast with the tapped option's data, and each option compares
 * that with its own to mark or unmark itself. When a message says that a page was left, the option
 * holding the choice scores and stores it. An option needs creat() before addCover(), which reads
 * its kind and order and fills in the height by which the page stacks the options.
 */
#include "workbook/unit_paty4_item.h"

#include "base/log.h"
#include "content/question_store.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"
#include "workbook/listen_grading.h"
#include "workbook/pager.h"
#include "workbook/select_rect.h"

namespace oralnest::workbook {
namespace {

constexpr double PICTURE = 250, PAGE_WIDTH = 640;
constexpr double TEXT_WRAP = 440, LETTER_X = 20;
const QColor INK(0x333333);
const QRectF GRID(5, 5, 40, 40);

display::TextFormat optionFormat() {
    return {.size = 30, .color = INK, .bold = true};
}

} // namespace

AddImg4Item::AddImg4Item(QuestionPtr question) : ItemBase(ID), question_(std::move(question)) {
    rect_ = make<SelectRect>();
    rect_->setVisible(false);
    UnitMessage::dispatch().addEventListener(SELECT_IMG, *this,
                                             [this](const AddImg4ItemVO& tapped) { select(tapped); });
    UnitMessage::dispatch().addEventListener(UnitScrolling::CHECK_PAPERS, *this,
                                             [this](const QuestionPtr& left) { check(left); });
    // The tap changes nothing here directly. The option marks itself in select(), on the same
    // message that makes the others drop their mark.
    addEventListener(TOUCH, *this, [this](const display::TouchEvent& touch) {
        if (UiManager::isClick(*this, touch))
            UnitMessage::send(UnitMessage::SELECT_IMG, vo_);
    });
}

// A stored choice shows its marker, but choice_ stays -1 until a tap, so leaving the page
// untouched stores nothing again.
void AddImg4Item::creat(const AddImg4ItemVO& vo) {
    vo_ = vo;
    rect_->setVisible(vo_.alpha == 1);
    choice_ = -1;
}

void AddImg4Item::addCover(const QString& content) {
    if (vo_.isDis)
        addPicture(content);
    else
        addText(content);
}

void AddImg4Item::addPicture(const QString& name) {
    const double left = (PAGE_WIDTH - PICTURE) / 2;
    // The marker is larger than the card so that it shows round it: the card starts at (640 - 250)
    // / 2 = 195, the marker at 190 with a side of 261.
    rect_->resize(PICTURE + 11, PICTURE + 11);
    rect_->setPosition(left - 5, -5);
    // A white card under the picture, so that it reads as something to tap.
    auto* card =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
    card->setSize(PICTURE, PICTURE);
    card->setX(left);
    // The limit of PICTURE - 20 leaves a margin of at least 10 on each side of the card.
    std::unique_ptr<display::Sprite> picture = unitPicture(name, PICTURE - 20, PICTURE - 20);
    if (!picture) {
        debug(QStringLiteral("题型4没加载到图片"));
        // The place stays, empty, and still takes the tap.
        auto empty = std::make_unique<display::Quad>(PICTURE, PICTURE);
        empty->setAlpha(0);
        picture = std::move(empty);
    }
    // Centres by the drawn size: a picture 400 wide at a scale of 0.5 counts as 200, so it starts
    // at 195 + (250 - 200) / 2 = 220.
    picture->setPosition(left + (PICTURE - picture->width() * picture->scaleX()) / 2,
                         (PICTURE - picture->height() * picture->scaleY()) / 2);
    cover_ = addChild(std::move(picture));
    vo_.height = PICTURE;
}

void AddImg4Item::addText(const QString& text) {
    // A throwaway field measures the text on a single line; the box is then made two such lines
    // high.
    display::TextField measure(text, optionFormat());
    measure.setWordWrap(false);
    const double lineHeight = measure.textHeight();
    const double boxHeight = lineHeight * 2;
    // The width stays between 440 and 450: a text 300 wide gets 440, one 445 wide gets 450. Longer
    // text has to fit into the field's width, which is 30 less.
    const double boxWidth = std::clamp(measure.textWidth() + 10, TEXT_WRAP, TEXT_WRAP + 10);

    letter_ =
        addChild(UiManager::getButton(letterOf(vo_.order), LETTER_X, 0, boxHeight, boxHeight, Qt::black, 30,
                                      TextureManager::getScale9Image(TextureManager::RECT_WHITE, GRID)));
    rect_->resize(boxHeight + 10, boxHeight + 10);
    rect_->setPosition(LETTER_X - 5, -5);

    auto* box = make<display::Sprite>();
    box->setX(LETTER_X + boxHeight + 10);
    // A white box: the page behind it is the light grey of the screen.
    auto* skin = box->addChild(
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
    skin->setSize(boxWidth, boxHeight);
    auto* field = box->addChild(std::make_unique<display::TextField>(QString(), optionFormat()));
    field->setWidth(boxWidth - 30);
    // Escaped because setHtml() would read a "<" in the option as markup.
    field->setHtml(UiManager::escape(text));
    field->setPosition(15, (boxHeight - field->textHeight()) / 2);
    field->setTouchable(false);
    cover_ = box;
    vo_.height = boxHeight;
}

bool AddImg4Item::marked() const {
    return rect_->visible();
}

void AddImg4Item::select(const AddImg4ItemVO& tapped) {
    // Options of other questions can hear the same message and must keep their own choice. The
    // name alone would not tell them apart: id "1" with index 12 and id "11" with index 2 both
    // give "112".
    if (tapped.id != vo_.id)
        return;
    const bool mine = tapped.name == vo_.name;
    rect_->setVisible(mine);
    choice_ = mine ? vo_.order : -1;
}

// Every option of the page gets this message, but select() leaves a choice_ other than -1 in the
// tapped one alone, so the answer is stored once.
void AddImg4Item::check(const QuestionPtr& left) {
    if (!left || !question_ || left->id != vo_.id || choice_ == -1)
        return;
    Grading::storeChoice(*question_, chooseScore(question_->record, choice_), choice_);
}

// Stops both message subscriptions before the children go, since select() uses rect_. The pointers
// don't own the children and are cleared with them; marked() must not be called after this.
void AddImg4Item::destory() {
    UnitMessage::dispatch().removeEventListener(SELECT_IMG, *this);
    UnitMessage::dispatch().removeEventListener(UnitScrolling::CHECK_PAPERS, *this);
    removeChildren();
    rect_ = nullptr;
    cover_ = nullptr;
    letter_ = nullptr;
}

UnitPaty4Item::UnitPaty4Item(double height) : ExercisePage(ID, height) {}

void UnitPaty4Item::creat(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    // Clears the options of an earlier question first, so that options_ matches what is on the
    // page.
    destory();
    scroller_ = make<display::ScrollContainer>(PAGE_WIDTH, pageHeight());
    scroller_->setThumbVisible(false);
    if (!question)
        return;
    auto* text =
        scroller_->addChild(UiManager::getTextField(question->question, 20, 10, 620, 0, INK, 30, true));
    // An earlier answer decides which option starts with alpha 1 and thus shows its marker;
    // without one, all start at 0.7.
    const std::optional<QuestionInfo> stored = QuestionStore::load(*question);
    const QString key = keyIndexText(question->record);
    const QStringList answers = members(question->answer);
    double y = text->y() + text->textHeight() + 30;
    for (int index = 0; index < answers.size(); ++index) {
        const QString& content = answers[index];
        auto* option = scroller_->addChild(std::make_unique<AddImg4Item>(question));
        option->creat({.id = question->id,
                       .name = question->id + QString::number(index),
                       .order = index,
                       .alpha = stored && stored->record == index ? 1.0 : 0.7,
                       .record = key,
                       .isDis = isPicture(content)});
        // Must come before the height is read below, as it sets vo().height. A picture option
        // moves the next one down by 250 + 20 = 270.
        option->addCover(content);
        option->setY(y);
        y += option->vo().height + 20;
        options_.push_back(option);
    }
    // Room below the last option, so that a page taller than the strip scrolls it fully into view.
    scroller_->addChild(std::make_unique<display::Sprite>())->setY(y);
}

void UnitPaty4Item::destory() {
    // The options end their subscriptions while the pointers are still valid; the base class's
    // cleanup comes last.
    for (AddImg4Item* option : options_)
        option->destory();
    options_.clear();
    scroller_ = nullptr;
    ExercisePage::destory();
}

} // namespace oralnest::workbook
