#include "platform/display/scroll_container.h"

#include "platform/display/qml_items.h"

#include <QQuickItem>

namespace oralnest::display {

namespace {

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
    flickable()->setProperty("flickableDirection", direction == ScrollDirection::Vertical     ? VERTICAL
                                                   : direction == ScrollDirection::Horizontal ? HORIZONTAL
                                                                                              : BOTH);
}

ScrollContainer::~ScrollContainer() {
    removeChildren();
}

QQuickItem* ScrollContainer::flickable() const {
    return item()->property("flick").value<QQuickItem*>();
}

QQuickItem* ScrollContainer::childItemParent() const {
    return flickable()->property("contentItem").value<QQuickItem*>();
}

void ScrollContainer::refreshContentSize() const {
    QRectF extent;
    for (int i = 0; i < numChildren(); ++i) {
        const Sprite* child = getChildAt(i);
        if (child->visible())
            extent = extent.united(child->transformationMatrix().mapRect(child->bounds()));
    }
    flickable()->setProperty("contentWidth", std::max(extent.right(), 0.0));
    flickable()->setProperty("contentHeight", std::max(extent.bottom(), 0.0));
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
    item()->setProperty("thumbs", visible);
}

bool ScrollContainer::stopCoasting() {
    QQuickItem* view = flickable();
    if (!view->property("flicking").toBool() || view->property("dragging").toBool())
        return false;
    QMetaObject::invokeMethod(view, "cancelFlick");
    return true;
}

} // namespace oralnest::display
