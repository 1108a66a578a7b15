#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

#include <memory>

namespace oralnest::display {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// A clipped window onto its children that scrolls by dragging, with inertia, and by the wheel, and shows a
/// thumb while there is more than fits. Children are added to it directly; it may hold further scroll
/// containers of the other direction.
class ScrollContainer : public Sprite {
public:
    /// The scroll position changed.
    static inline const EventType<> SCROLL{"scroll"};
    /// A drag, the coasting after it, or a `scrollTo` has come to rest.
    static inline const EventType<> SCROLL_COMPLETE{"scrollComplete"};
    static inline const EventType<> DRAG_BEGIN{"beginInteraction"};
    static inline const EventType<> DRAG_END{"endInteraction"};

    ScrollContainer(double width, double height, ScrollDirection direction = ScrollDirection::Vertical);
    ~ScrollContainer() override;

    void setDirection(ScrollDirection direction);
    /// Whether a finger can drag it; the wheel and `scrollTo` work either way.
    void setDraggable(bool draggable);
    /// Moves to a position (clamped to the content), eased out over `duration`, stopping any coasting first;
    /// SCROLL_COMPLETE follows once it is there.
    void scrollTo(double x, double y, Millis duration = 0ms);

    double scrollX() const;
    double scrollY() const;
    void setScrollX(double x);
    void setScrollY(double y);
    double maxScrollX() const;
    double maxScrollY() const;
    /// Still moving after a drag, or being dragged.
    bool isScrolling() const;
    void setThumbVisible(bool visible);
    /// Replaces the drawn thumb of vertical scrolling by a skin of one's own, stretched to the thumb's length
    /// and kept at the right edge.
    void setThumb(std::unique_ptr<Sprite> thumb);
    Sprite* thumb() const { return thumb_.get(); }

    /// Takes the children's extent anew; done by itself before input and whenever children come or go.
    void refreshContentSize() const;

protected:
    bool hitsOwnArea() const override { return true; }
    bool stopCoasting() override;
    void prepareForInput() override { refreshContentSize(); }
    void childrenChanged() override { refreshContentSize(); }
    QQuickItem* childItemParent() const override;
    QPointF childSpace(QPointF local) const override { return local + QPointF(scrollX(), scrollY()); }
    QRectF bounds() const override { return QRectF(0, 0, width(), height()); }

private:
    QQuickItem* flickable() const;
    void stepScroll();

    struct Glide {
        QPointF from, to;
        Millis start{}, duration{};
    };
    Glide glide_;
    Owner gliding_;
    std::unique_ptr<Sprite> thumb_;
    void placeThumb() const;
};

} // namespace oralnest::display
