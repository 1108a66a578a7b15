/*
 * Wraps a QML Flickable as a sprite whose children live in the Flickable's content item. The
 * scroll position is kept in the Flickable alone: setters write its properties, and its change
 * signals come back as SCROLL events and move the custom thumb. The content size is measured from
 * the children whenever a limit is needed, so clamping follows their present extent. Timed
 * scrolling runs on frame ticks through glide_ and gliding_.
 */
#include "platform/display/scroll_container.h"

#include "base/frame_ticker.h"
#include "platform/display/qml_items.h"
#include "platform/display/qml_signal.h"
#include "platform/display/tween.h"

#include <QQuickItem>

namespace oralnest::display {

namespace {

// The thumbs are siblings of the Flickable, so they stay put while the content moves. The root
// exposes the Flickable as `flick` and the switch for drawn thumbs as `thumbs`, names which the
// C++ code looks up as strings.
const QByteArray SOURCE = R"qml(
import QtQuick
Item {
    id: root
    property alias flick: view
    property bool thumbs: true
    Flickable {
        id: view
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
    }
    Rectangle {
        visible: root.thumbs && view.contentHeight > view.height + 1
        color: "black"; opacity: view.moving ? 0.45 : 0.2; radius: 3; width: 6
        x: root.width - width - 2
        y: view.visibleArea.yPosition * root.height
        height: Math.max(20, view.visibleArea.heightRatio * root.height)
    }
    Rectangle {
        visible: root.thumbs && view.contentWidth > view.width + 1
        color: "black"; opacity: view.moving ? 0.45 : 0.2; radius: 3; height: 6
        y: root.height - height - 2
        x: view.visibleArea.xPosition * root.width
        width: Math.max(20, view.visibleArea.widthRatio * root.width)
    }
}
)qml";

// Values of Flickable.flickableDirection.
constexpr int HORIZONTAL = 1, VERTICAL = 2, BOTH = 3;

} // namespace

ScrollContainer::ScrollContainer(double width, double height, ScrollDirection direction)
    : Sprite(createQuickItem(SOURCE)) {
    setSize(width, height);
    setClipped(true);
    setDirection(direction);
    QQuickItem* view = flickable();
    QmlSignal::connect(view, SIGNAL(contentXChanged()), *this, [this] { dispatchEvent(SCROLL); });
    QmlSignal::connect(view, SIGNAL(contentYChanged()), *this, [this] {
        placeThumb();
        dispatchEvent(SCROLL);
    });
    QmlSignal::connect(view, SIGNAL(dragStarted()), *this, [this] { dispatchEvent(DRAG_BEGIN); });
    QmlSignal::connect(view, SIGNAL(dragEnded()), *this, [this] { dispatchEvent(DRAG_END); });
    // Setting contentX or contentY from code does not emit movementEnded, which is why stepScroll
    // dispatches SCROLL_COMPLETE itself.
    QmlSignal::connect(view, SIGNAL(movementEnded()), *this, [this] { dispatchEvent(SCROLL_COMPLETE); });
}

void ScrollContainer::setDirection(ScrollDirection direction) {
    flickable()->setProperty("flickableDirection", direction == ScrollDirection::Vertical     ? VERTICAL
                                                   : direction == ScrollDirection::Horizontal ? HORIZONTAL
                                                                                              : BOTH);
}

void ScrollContainer::setDraggable(bool draggable) {
    flickable()->setProperty("interactive", draggable);
}

void ScrollContainer::scrollTo(double x, double y, Millis duration) {
    // A flick left running would go on moving the content against the glide.
    QMetaObject::invokeMethod(flickable(), "cancelFlick");
    gliding_.cancelAll();
    // The target is clamped once, to the content as it is now. In a view 400 high with 1000 of
    // content, a y of 900 becomes 600.
    glide_ = {{scrollX(), scrollY()},
              {std::clamp(x, 0.0, maxScrollX()), std::clamp(y, 0.0, maxScrollY())},
              Clock::elapsed(),
              duration};
    if (duration <= 0ms) {
        stepScroll();
        return;
    }
    FrameTicker::instance().addListener(gliding_, [this] { stepScroll(); });
}

void ScrollContainer::stepScroll() {
    const Millis spent = Clock::elapsed() - glide_.start;
    // Progress runs from 0 to 1: 75 ms into a 300 ms glide gives 0.25. A duration of zero counts
    // as finished, so scrollTo arrives in one step.
    const double t =
        glide_.duration > 0ms ? std::min(1.0, double(spent.count()) / double(glide_.duration.count())) : 1;
    const QPointF at = glide_.from + (glide_.to - glide_.from) * Tween::eased(Ease::Out, t);
    flickable()->setProperty("contentX", at.x());
    flickable()->setProperty("contentY", at.y());
    if (t < 1)
        return;
    // The tick listener goes before the event is sent; the other way round, a new scrollTo started
    // by a listener would be cancelled here.
    gliding_.cancelAll();
    dispatchEvent(SCROLL_COMPLETE);
}

// Children leave while this class's overrides and members still exist; during the base destructor,
// virtual calls would no longer reach them.
ScrollContainer::~ScrollContainer() {
    removeChildren();
}

QQuickItem* ScrollContainer::flickable() const {
    return item()->property("flick").value<QQuickItem*>();
}

QQuickItem* ScrollContainer::childItemParent() const {
    return flickable()->property("contentItem").value<QQuickItem*>();
}

// Hidden children do not count. Only the right and bottom edges of the joined extent matter, so a
// child reaching from -50 to 150 gives a width of 150, and the part left of zero cannot be
// scrolled to.
void ScrollContainer::refreshContentSize() const {
    QRectF extent;
    for (int i = 0; i < numChildren(); ++i) {
        const Sprite* child = getChildAt(i);
        if (child->visible())
            extent = extent.united(child->transformationMatrix().mapRect(child->bounds()));
    }
    flickable()->setProperty("contentWidth", std::max(extent.right(), 0.0));
    flickable()->setProperty("contentHeight", std::max(extent.bottom(), 0.0));
    placeThumb();
}

double ScrollContainer::scrollX() const {
    return flickable()->property("contentX").toDouble();
}

double ScrollContainer::scrollY() const {
    return flickable()->property("contentY").toDouble();
}

void ScrollContainer::setScrollX(double x) {
    flickable()->setProperty("contentX", std::clamp(x, 0.0, maxScrollX()));
}

void ScrollContainer::setScrollY(double y) {
    flickable()->setProperty("contentY", std::clamp(y, 0.0, maxScrollY()));
}

double ScrollContainer::maxScrollX() const {
    // Measured anew because a child may have been resized since the last refresh. Content smaller
    // than the view gives 0.
    refreshContentSize();
    return std::max(0.0, flickable()->property("contentWidth").toDouble() - width());
}

double ScrollContainer::maxScrollY() const {
    refreshContentSize();
    return std::max(0.0, flickable()->property("contentHeight").toDouble() - height());
}

bool ScrollContainer::isScrolling() const {
    return flickable()->property("moving").toBool();
}

void ScrollContainer::setThumbVisible(bool visible) {
    item()->setProperty("thumbs", visible && !thumb_);
    if (thumb_)
        thumb_->setVisible(visible);
}

void ScrollContainer::setThumb(std::unique_ptr<Sprite> thumb) {
    thumb_ = std::move(thumb);
    item()->setProperty("thumbs", !thumb_);
    if (thumb_) {
        // Parented to the root item instead of the content item, so that it does not scroll away
        // with the children.
        thumb_->item()->setParentItem(item());
        thumb_->setTouchable(false);
    }
    refreshContentSize();
}

void ScrollContainer::placeThumb() const {
    if (!thumb_)
        return;
    const double content = flickable()->property("contentHeight").toDouble();
    const bool needed = content > height() + 1;
    thumb_->item()->setVisible(needed && thumb_->visible());
    if (!needed)
        return;
    // With a height of 400 and content of 1000, the thumb is 160 long and the range is 600; at
    // scrollY 300 it sits halfway along the 240 left over, at 120. The minimum of 20 keeps it
    // visible for very long content.
    const double length = std::max(20.0, height() * height() / content);
    const double range = content - height();
    thumb_->setHeight(length);
    thumb_->setPosition(width() - thumb_->width(),
                        std::clamp(scrollY() / range, 0.0, 1.0) * (height() - length));
}

bool ScrollContainer::stopCoasting() {
    QQuickItem* view = flickable();
    // Only free coasting is stopped; a view being dragged is left alone and reports false.
    if (!view->property("flicking").toBool() || view->property("dragging").toBool())
        return false;
    QMetaObject::invokeMethod(view, "cancelFlick");
    return true;
}

} // namespace oralnest::display
