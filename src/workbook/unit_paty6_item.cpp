/*
 * Lays out pairs of pictures in two columns for matching and, on request, a view of the model
 * pairs below them. `setItem` tears the old page down, registers with the command, creates the
 * pictures and a layer for the lines, and then has the command redraw the stored ones. Taps go
 * from a picture straight to the command, which draws into that layer. The command in the page
 * record must be set before `setItem`, though `clearData` and `destory` accept null.
 */
#include "workbook/unit_paty6_item.h"

#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/listen_grading.h"
#include "workbook/select_rect.h"
#include "workbook/unit_paty6_commmand.h"

namespace oralnest::workbook {
namespace {

constexpr double PAGE_WIDTH = 640, RESULT_SIDE = 150;
const QColor LINE(0x1ABB9A);

} // namespace

UnitPaty6ChildItem::UnitPaty6ChildItem(UnitPatyChild6VO vo, UnitPaty6Commmand& command)
    : ItemBase(ID), vo_(std::move(vo)) {
    // Added before the frame, so it lies behind it: at -5 with size 150 + 11 = 161 it shows 5 past
    // the left and top edges and 6 past the others.
    rect_ = make<SelectRect>(SIDE + 11);
    rect_->setPosition(-5, -5);
    rect_->setVisible(false);
    auto* frame =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
    frame->setSize(SIDE, SIDE);
    if (std::unique_ptr<display::Image> picture = unitPicture(vo_.question, SIDE - 10, SIDE - 10)) {
        // Centred by its scaled size: a picture shown at 140 by 100 stands at (5, 25).
        picture->setPosition((SIDE - picture->width() * picture->scaleX()) / 2,
                             (SIDE - picture->height() * picture->scaleY()) / 2);
        addChild(std::move(picture));
    }
    // The command is captured by reference, so it must outlive the picture.
    addEventListener(TOUCH, *this, [this, &command](const display::TouchEvent& touch) {
        if (UiManager::isClick(*this, touch))
            command.unitPaty6ChildItem(*this);
    });
}

bool UnitPaty6ChildItem::marked() const {
    return rect_->visible();
}

void UnitPaty6ChildItem::destory() {
    removeChildren();
}

UnitPaty6Item::UnitPaty6Item(double height, UnitPaty6VO record)
    : ExercisePage(ID, height), record_(std::move(record)) {}

void UnitPaty6Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    // Has to come before `setPage(this)`, since it detaches the page from the command.
    destory();
    UnitPaty6Commmand& command = *record_.command;
    command.setPage(this);
    command.setVo(record_);
    command.clearModel();
    scroller_ = make<display::ScrollContainer>(PAGE_WIDTH, pageHeight());
    scroller_->setThumbVisible(false);
    layer_ = scroller_->make<display::Sprite>();

    int k = 0;
    for (const QuestionPtr& row : record_.childAry) {
        if (!row)
            continue;
        // Names after the second are ignored, so `a|b|c` gives two pictures.
        for (const QString& name : row->question.split('|').mid(0, 2)) {
            auto* picture = layer_->addChild(std::make_unique<UnitPaty6ChildItem>(
                UnitPatyChild6VO{.unitPaty6ChildItemName = QString::number(k),
                                 .mp3 = row->mp3,
                                 .question = name,
                                 .lr = k % 2,
                                 .record = row->record,
                                 .id = k,
                                 .parentId = row->id},
                command));
            // k = 3 is the right picture of the second row, at (300, 170).
            picture->setPosition((k % 2) * COLUMN, (k / 2) * ROW);
            if (picture->vo().lr == 0)
                command.getRAnswer(*picture);
            pictures_.push_back(picture);
            ++k;
        }
    }
    // Added after the pictures so that the lines lie over them, and closed to touch so that it
    // does not take taps meant for the pictures.
    drawing_ = layer_->make<display::Sprite>();
    drawing_->setTouchable(false);
    // Needs the full picture list and the line layer, because it looks pictures up by index and
    // draws at once.
    command.initLine(pictures_);

    const double rows = std::ceil(pictures_.size() / 2.0);
    // The last row has no gap below it, hence the 20 off: three rows take 3 * 170 - 20 = 490. On a
    // page 900 high they start at 205; a block taller than the page starts at 20.
    const double height = std::max(0.0, rows * ROW - 20);
    layer_->setPosition((PAGE_WIDTH - (COLUMN + UnitPaty6ChildItem::SIDE)) / 2,
                        std::max(20.0, (pageHeight() - height) / 2));
}

void UnitPaty6Item::resultDisplay(bool show) {
    // The old view goes first, so repeated calls do not stack views and `false` just removes it.
    if (result_) {
        result_->removeFromParent();
        result_ = nullptr;
    }
    if (!show || !layer_)
        return;
    result_ = layer_->addChildAt(std::make_unique<display::Sprite>(), 0);
    double lowest = 0;
    for (const UnitPaty6ChildItem* picture : pictures_)
        lowest = std::max(lowest, picture->y() + UnitPaty6ChildItem::SIDE);
    auto* caption = result_->addChild(
        UiManager::getTextField(QStringLiteral("正确答案："), 0, 0, 0, 0, QColor(0x333333), 30, true));
    caption->setWordWrap(false);
    caption->setY(lowest + 30);
    const double top = caption->y() + caption->textHeight() + 20;
    // The right column mirrors the left one about the page's centre line.
    const double centre = PAGE_WIDTH / 2 - layer_->x();
    // With the layer at x = 95, `centre` is 320 - 95 = 225 and the right column starts at 450 - 10
    // - 150 = 290.
    const double leftX = 10, rightX = 2 * centre - leftX - RESULT_SIDE;
    const int rows = int(record_.childAry.size());
    // A missing question still gets its two frames, so the rows after it hold their place.
    for (int r = 0; r < rows; ++r) {
        const QStringList names =
            record_.childAry[size_t(r)] ? record_.childAry[size_t(r)]->question.split('|') : QStringList();
        addResultPicture(*result_, names.value(0), leftX, top + r * RESULT_SIDE);
        addResultPicture(*result_, names.value(1), rightX, top + r * RESULT_SIDE);
    }
    // A second pass, so that the lines lie over all the frames. A right index of 3 is row 3 / 2 =
    // 1: with the layer at 95, the line from the first row runs from (85, top + 75) to (365, top +
    // 225).
    for (int r = 0; r < rows; ++r) {
        const QuestionPtr& row = record_.childAry[size_t(r)];
        const std::optional<int> right = row ? rightIndex(row->record) : std::nullopt;
        if (!right || *right / 2 >= rows)
            continue;
        const double half = RESULT_SIDE / 2;
        result_->addChild(display::makeLine({leftX + half, top + r * RESULT_SIDE + half},
                                            {rightX + half, top + (*right / 2) * RESULT_SIDE + half}, 5,
                                            LINE));
    }
    // Room below the view, so that the page scrolls it fully into view.
    result_->make<display::Sprite>()->setY(top + rows * RESULT_SIDE + 20);
}

// Frame and picture are siblings in `view`, so both positions include `x` and `y`; the frame is
// drawn even when there is no picture.
void UnitPaty6Item::addResultPicture(display::Sprite& view, const QString& name, double x, double y) {
    auto* frame = view.addChild(
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, QRectF(10, 10, 30, 30)));
    frame->setSize(RESULT_SIDE, RESULT_SIDE);
    frame->setPosition(x, y);
    if (std::unique_ptr<display::Image> picture = unitPicture(name, RESULT_SIDE - 10, RESULT_SIDE - 10)) {
        picture->setPosition(x + (RESULT_SIDE - picture->width() * picture->scaleX()) / 2,
                             y + (RESULT_SIDE - picture->height() * picture->scaleY()) / 2);
        view.addChild(std::move(picture));
    }
}

void UnitPaty6Item::clearData() {
    if (record_.command)
        record_.command->redo();
}

void UnitPaty6Item::destory() {
    // The command lets go of its picture pointers before the pictures are torn down. From here
    // until the next `setItem`, `drawing()` has no layer to return and must not be called.
    if (record_.command)
        record_.command->setPage(nullptr);
    for (UnitPaty6ChildItem* picture : pictures_)
        picture->destory();
    pictures_.clear();
    scroller_ = nullptr;
    layer_ = nullptr;
    drawing_ = nullptr;
    result_ = nullptr;
    ExercisePage::destory();
}

} // namespace oralnest::workbook
