#pragma once

#include "platform/display/sprite.h"

namespace oralnest::display {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// A clipped window onto its children that scrolls by dragging, with inertia, and by the wheel, and shows a
/// thumb while there is more than fits. Children are added to it directly; it may hold further scroll
/// containers of the other direction.
class ScrollContainer : public Sprite {
public:
    ScrollContainer(double width, double height, ScrollDirection direction = ScrollDirection::Vertical);
    ~ScrollContainer() override;

    double scrollX() const;
    double scrollY() const;
    void setScrollX(double x);
    void setScrollY(double y);
    double maxScrollX() const;
    double maxScrollY() const;
    /// Still moving after a drag, or being dragged.
    bool isScrolling() const;
    void setThumbVisible(bool visible);

    /// Takes the children's extent anew; done by itself before input and whenever children come or go.
    void refreshContentSize() const;

protected:
    bool hitsOwnArea() const override { return true; }
    bool stopCoasting() override;
    void prepareForInput() override { refreshContentSize(); }
    void childrenChanged() override { refreshContentSize(); }
    QQuickItem* childItemParent() const override;
    QRectF bounds() const override { return QRectF(0, 0, width(), height()); }

private:
    QQuickItem* flickable() const;
};

} // namespace oralnest::display
