/*
 * Stacks rendered rows in a scrolling column and turns taps on them into CHANGE. The rows belong
 * to the display list and rows_ only points at them, so setRows replaces both together. A press
 * remembers its row and place, and the release compares against them.
 */
#include "platform/display/list.h"

#include <QLineF>

namespace oralnest::display {

List::List(double width, double height, double gap) : ScrollContainer(width, height), gap_(gap) {
    addEventListener(TOUCH, this, &List::onTouch);
}

void List::setRows(int count, const Renderer& renderer) {
    removeChildren();
    rows_.clear();
    for (int i = 0; i < count; ++i)
        if (auto row = renderer(i))
            rows_.push_back(addChild(std::move(row)));
    layoutRows();
    setScrollY(0);
}

Sprite* List::row(int index) const {
    return index >= 0 && index < numRows() ? rows_[size_t(index)] : nullptr;
}

void List::layoutRows() {
    double y = 0;
    for (Sprite* row : rows_) {
        row->setY(y);
        // Heights 40 and 60 with a gap of 10 put the rows at 0 and 50, and a third at 120.
        y += row->height() + gap_;
    }
    refreshContentSize();
}

void List::scrollToRow(int index) {
    if (const Sprite* target = row(index))
        setScrollY(target->y());
}

// Climbs from the touched sprite through its parents, as touches usually land inside a row; a gap
// gives -1.
int List::rowOf(const Sprite* sprite) const {
    for (; sprite && sprite != this; sprite = sprite->parent())
        if (const auto found = std::ranges::find(rows_, sprite); found != rows_.end())
            return int(found - rows_.begin());
    return -1;
}

void List::onTouch(const TouchEvent& touch) {
    if (touch.began()) {
        pressedRow_ = touch.stoppedScroll ? -1 : rowOf(touch.target);
        pressedAt_ = touch.location(*this);
        return;
    }
    if (!touch.ended())
        return;
    const int row = pressedRow_;
    pressedRow_ = -1;
    if (row >= 0 && QLineF(pressedAt_, touch.location(*this)).length() < 20)
        dispatchEvent(CHANGE, row);
}

} // namespace oralnest::display
