/*
 * Draws a table of check boxes from a question's column and row headings and keeps the ticks in
 * `flags_`, the state that the pictures and the stored answer are both derived from. setItem
 * builds the grid, loads the stored cells into the flags and lets refresh show them. A tap finds
 * its cell through the button's name, flips the flag, stores the whole answer with its score and
 * refreshes. Flags, ticks and buttons share the same row and column indices, counted without the
 * headings.
 */
#include "workbook/unit_paty15_item.h"

#include "content/question_store.h"
#include "content/unit_info.h"
#include "platform/display/button.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

constexpr double CELL_HEIGHT = 78, CELL_GAP = 2, LEFT = 10, TOP = 10;
const QColor DARK(0x333333);

} // namespace

QStringList tickedCells(const TickFlags& flags) {
    QStringList cells;
    for (size_t row = 0; row < flags.size(); ++row)
        for (size_t column = 0; column < flags[row].size(); ++column)
            if (flags[row][column])
                cells << QStringLiteral("%1_%2").arg(row).arg(column);
    return cells;
}

// In a grid of 3 rows and 2 columns "2_1" gives (2, 1), while "3_0", "2" and "a_1" give nothing.
// Callers index their vectors with the result unchecked, so the range test here is what keeps them
// inside the grid.
std::optional<std::pair<int, int>> tickedCell(const QString& entry, int rows, int columns) {
    const QStringList parts = entry.split('_');
    if (parts.size() != 2)
        return std::nullopt;
    bool rowOk = false, columnOk = false;
    const int row = parts[0].toInt(&rowOk), column = parts[1].toInt(&columnOk);
    if (!rowOk || !columnOk || row < 0 || row >= rows || column < 0 || column >= columns)
        return std::nullopt;
    return std::pair(row, column);
}

int tickScore(const QString& record, const QStringList& cells) {
    // Compares text, so order and spelling count: cells 0_1 and 2_0 become "0_1|2_0", which does
    // not equal a record written "2_0|0_1". Ticks from tickedCells come row by row.
    return objective(cells.join('|') == record);
}

Exercise15Item::Exercise15Item(double height) : ExercisePage(ID, height) {
    content_ = make<display::ScrollContainer>(UiManager::WIDTH, height);
    content_->addEventListener(display::Sprite::TOUCH, touches_,
                               [this](const display::TouchEvent& touch) { onTouch(touch); });
}

void Exercise15Item::setItem(const QuestionPtr& question) {
    content_->removeChildren();
    // These point into the children just removed, so they are dropped before anything can use
    // them.
    grid_ = key_ = nullptr;
    ticks_.clear();
    buttons_.clear();
    ExercisePage::setItem(question);
    columns_ = vo_ ? members(vo_->question) : QStringList();
    rows_ = vo_ ? members(vo_->answer) : QStringList();
    // Sized even without a question, when both lists are empty, so the previous question's flags
    // do not stay behind.
    flags_.assign(size_t(rows_.size()), std::vector<bool>(size_t(columns_.size()), false));
    if (!vo_)
        return;
    content_->setWidth(vo_->num == 1 ? UiManager::WIDTH + 1 : UiManager::WIDTH);
    grid_ = content_->make<display::Sprite>();
    const double bottom = drawGrid(*grid_, TOP, 0, true, ticks_);

    const std::optional<QuestionInfo> row = QuestionStore::load(*vo_);
    if (row && row->isRecord != 0 && !row->record1.isEmpty()) {
        const QStringList stored = row->record1.split('|');
        // Entries that name no cell of this grid are skipped, so a stored row that no longer fits
        // cannot write outside the flags.
        for (const QString& entry : stored)
            if (const auto cell = tickedCell(entry, int(rows_.size()), int(columns_.size())))
                flags_[size_t(cell->first)][size_t(cell->second)] = true;
        // Scores the stored list as read, including entries that the loop skipped; a fully
        // matching answer gets no key.
        if (UnitInfo::isAnswer && tickScore(vo_->record, stored) < 100)
            drawAnswerKey(bottom);
    }
    refresh();
}

double Exercise15Item::drawGrid(display::Sprite& layer, double top, double headingSize, bool buttons,
                                std::vector<std::vector<display::Sprite*>>& ticks) {
    // One more than the answer columns, for the row headings: 3 answer columns make 4 cells
    // across.
    const int across = int(columns_.size()) + 1;
    const double width = roundHalfUp((UiManager::WIDTH - 2.0 * (across - 2) - 20) / across);
    auto cellAt = [&](int row, int column) {
        auto* cell = layer.make<display::Sprite>();
        cell->setPosition(LEFT + column * (width + CELL_GAP), top + row * (CELL_HEIGHT + CELL_GAP));
        cell->addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE, {5, 5, 40, 40}))
            ->setSize(width, CELL_HEIGHT);
        return cell;
    };
    auto heading = [&](display::Sprite& cell, const QString& value) {
        if (isPicture(value)) {
            if (std::unique_ptr<display::Image> picture = unitPicture(value)) {
                // Shrinks to fit but does not enlarge: a picture of 300 x 78 in a cell 150 wide
                // gets 0.5, a small one stays at 1. The floor of 1.0 on its sides avoids dividing
                // by zero.
                const double scale = std::min({width / std::max(1.0, picture->width()),
                                               CELL_HEIGHT / std::max(1.0, picture->height()), 1.0});
                picture->setScale(scale);
                picture->setPosition((width - picture->width() * scale) / 2,
                                     (CELL_HEIGHT - picture->height() * scale) / 2);
                cell.addChild(std::move(picture))->setTouchable(false);
            }
            // Leaves here even when the picture could not be had, so the cell stays blank instead
            // of showing the picture's name.
            return;
        }
        // A size given by the caller wins; otherwise texts of 15 characters or more take 20 and
        // shorter ones 24.
        const double size = headingSize > 0 ? headingSize : value.size() >= 15 ? 20 : 24;
        auto* label = cell.make<display::TextField>(
            value, display::TextFormat{.size = size, .color = DARK, .bold = true});
        label->setWidth(width - 8);
        // A text taller than the cell starts at its top edge instead of above it.
        label->setPosition(5, std::max(0.0, (CELL_HEIGHT - label->textHeight()) / 2));
        label->setTouchable(false);
    };
    // Headings start one cell in, which leaves the top-left corner of the table empty.
    for (int column = 0; column < columns_.size(); ++column)
        heading(*cellAt(0, column + 1), columns_[column]);
    ticks.assign(size_t(rows_.size()), {});
    for (int row = 0; row < rows_.size(); ++row) {
        heading(*cellAt(row + 1, 0), rows_[row]);
        for (int column = 0; column < columns_.size(); ++column) {
            display::Sprite* cell = cellAt(row + 1, column + 1);
            auto* empty = cell->addChild(TextureManager::getImage(TextureManager::ICON_UNCHECK));
            empty->setPosition((width - empty->width()) / 2, (CELL_HEIGHT - empty->height()) / 2);
            auto* ticked = cell->addChild(TextureManager::getImage(TextureManager::ICON_CHECK));
            ticked->setPosition((width - ticked->width()) / 2, (CELL_HEIGHT - ticked->height()) / 2);
            // Lies over the empty box, so ticking only means showing it; the caller decides later
            // which ones show.
            ticked->setVisible(false);
            ticks[size_t(row)].push_back(ticked);
            if (buttons) {
                auto button = UiManager::getButton({}, 0, 0, empty->width(), empty->height());
                button->setPosition(empty->x(), empty->y());
                // The name has the form that tickedCell reads, which is how onTouch gets back from
                // a button to its cell.
                button->setName(QStringLiteral("%1_%2").arg(row).arg(column));
                // Repeating this for each cell changes nothing after the first. Only the grid
                // drawn with buttons gets here, so the answer key leaves `buttons_` alone.
                buttons_.resize(size_t(rows_.size()));
                buttons_[size_t(row)].push_back(cell->addChild(std::move(button)));
            }
        }
    }
    // The heading row adds one, and the gap after the last row is taken off: 3 rows from top 10
    // end at 10 + 4 * 80 - 2 = 328.
    return top + (rows_.size() + 1) * (CELL_HEIGHT + CELL_GAP) - CELL_GAP;
}

void Exercise15Item::drawAnswerKey(double top) {
    key_ = content_->make<display::Sprite>();
    auto* label = key_->make<display::TextField>(
        QStringLiteral("正确答案："), display::TextFormat{.size = 30, .color = DARK, .bold = true});
    label->setWordWrap(false);
    label->setPosition(LEFT, top + 30);
    // Separate from `ticks_`, so that refresh changes the learner's grid and leaves the key's
    // ticks as drawn.
    std::vector<std::vector<display::Sprite*>> modelTicks;
    drawGrid(*key_, label->y() + label->textHeight() + 30, 30, false, modelTicks);
    for (const QString& entry : members(vo_->record))
        if (const auto cell = tickedCell(entry, int(rows_.size()), int(columns_.size())))
            modelTicks[size_t(cell->first)][size_t(cell->second)]->setVisible(true);
}

display::Sprite* Exercise15Item::cell(int row, int column) const {
    const bool inGrid = row >= 0 && size_t(row) < buttons_.size() && column >= 0 &&
                        size_t(column) < buttons_[size_t(row)].size();
    return inGrid ? buttons_[size_t(row)][size_t(column)] : nullptr;
}

void Exercise15Item::refresh() {
    // Runs over the ticks, not the flags: once destory has emptied them there is nothing to do,
    // though the flags remain.
    for (size_t row = 0; row < ticks_.size(); ++row)
        for (size_t column = 0; column < ticks_[row].size(); ++column)
            ticks_[row][column]->setVisible(flags_[row][column]);
}

void Exercise15Item::onTouch(const display::TouchEvent& touch) {
    // A touch that stopped a running scroll is not meant for the box under it.
    if (!grid_ || !UiManager::isClick(*content_, touch) || touch.stoppedScroll)
        return;
    // Climbs from the touched picture to the first button inside the answer grid; a touch on a
    // heading finds none and changes nothing.
    for (display::Sprite* hit = touch.target; hit && hit != content_; hit = hit->parent())
        if (auto* button = dynamic_cast<display::Button*>(hit); button && grid_->contains(button)) {
            if (const auto cell = tickedCell(button->name(), int(rows_.size()), int(columns_.size())))
                toggle(cell->first, cell->second);
            return;
        }
}

void Exercise15Item::toggle(int row, int column) {
    if (!vo_)
        return;
    // Needs a row and column inside the grid; onTouch gets them from tickedCell, which has checked
    // them.
    flags_[size_t(row)][size_t(column)] = !flags_[size_t(row)][size_t(column)];
    const QStringList cells = tickedCells(flags_);
    // Stores the full list on each tap, so unticking the last box stores an empty answer.
    Grading::store(*vo_, cells, tickScore(vo_->record, cells));
    refresh();
}

void Exercise15Item::clearData() {
    for (std::vector<bool>& row : flags_)
        std::fill(row.begin(), row.end(), false);
    if (vo_)
        Grading::clear(*vo_);
    refresh();
}

void Exercise15Item::destory() {
    // Touch handling ends first, before the sprites it works on are removed.
    touches_.cancelAll();
    content_->removeChildren();
    grid_ = key_ = nullptr;
    ticks_.clear();
    buttons_.clear();
}

} // namespace oralnest::workbook
