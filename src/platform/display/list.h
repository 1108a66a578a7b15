#pragma once

#include "platform/display/scroll_container.h"

#include <functional>
#include <memory>
#include <vector>

namespace oralnest::display {

/// A vertical scrolling list of rows made from data by an item renderer. CHANGE carries the index of a row
/// that was tapped (a touch that ends within 20 units of where it began and stopped no scroll).
class List : public ScrollContainer {
public:
    static inline const EventType<int> CHANGE{"change"};
    using Renderer = std::function<std::unique_ptr<Sprite>(int index)>;

    List(double width, double height, double gap = 0);

    /// Replaces the rows with `count` new ones, stacked in order.
    void setRows(int count, const Renderer& renderer);
    template <class T, class MakeRow>
    void setData(const std::vector<T>& data, MakeRow makeRow) {
        setRows(int(data.size()), [&](int index) { return makeRow(data[size_t(index)], index); });
    }
    int numRows() const { return int(rows_.size()); }
    Sprite* row(int index) const;
    /// Stacks the rows again, after one changed its height.
    void layoutRows();
    void scrollToRow(int index);

private:
    void onTouch(const TouchEvent& touch);
    int rowOf(const Sprite* sprite) const;

    std::vector<Sprite*> rows_;
    double gap_;
    int pressedRow_ = -1;
    QPointF pressedAt_;
};

} // namespace oralnest::display
