#pragma once

#include "base/owner.h"
#include "workbook/exercise_page.h"

#include <optional>
#include <utility>
#include <vector>

namespace oralnest::display {
class ScrollContainer;
class Image;
} // namespace oralnest::display

namespace oralnest::workbook {

// The tick grid's rule: cells are written "ROW_COLUMN", counted from 0 over the answer cells.

/// One flag per answer cell, rows x columns.
using TickFlags = std::vector<std::vector<bool>>;
/// The ticked cells in row-major order, whatever the order of the taps.
QStringList tickedCells(const TickFlags& flags);
/// The cell that a stored entry names in a grid of `rows` x `columns`, or nothing.
std::optional<std::pair<int, int>> tickedCell(const QString& entry, int rows, int columns);
/// 100 when the ticked cells are exactly the model answer's, as written.
int tickScore(const QString& record, const QStringList& cells);

/// A page of the tick grid (type 10): a table of check boxes under column headings and beside row headings
/// (texts or pictures of the unit). Every tap toggles a cell and stores the whole answer; in answer mode a
/// wrong stored answer is followed by the model answer as a second grid.
class Exercise15Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("Exercise15Item");

    explicit Exercise15Item(double height);

    void setItem(const QuestionPtr& question) override;
    void clearData() override;
    void refresh() override;
    void destory() override;

    const TickFlags& flags() const { return flags_; }
    /// The answer key's grid, or null while none is drawn.
    display::Sprite* answerKey() const { return key_; }
    /// The button of an answer cell, or null.
    display::Sprite* cell(int row, int column) const;

private:
    /// Draws a grid at `top` on the page and returns its bottom; `ticks` receives the ticked boxes.
    double drawGrid(display::Sprite& layer, double top, double headingSize, bool buttons,
                    std::vector<std::vector<display::Sprite*>>& ticks);
    void drawAnswerKey(double top);
    void onTouch(const display::TouchEvent& touch);
    void toggle(int row, int column);

    QStringList columns_, rows_;
    TickFlags flags_;
    std::vector<std::vector<display::Sprite*>> ticks_;
    std::vector<std::vector<display::Sprite*>> buttons_;
    display::ScrollContainer* content_;
    display::Sprite* grid_ = nullptr;
    display::Sprite* key_ = nullptr;
    Owner touches_;
};

} // namespace oralnest::workbook
