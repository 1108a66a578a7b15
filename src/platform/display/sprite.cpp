/*
 * Keeps a tree of sprites and a matching tree of Qt Quick items in step. The sprite fields are the
 * source for layout, bounds and hit tests; setters copy them to the item or, for scale, rotation
 * and pivot, let Qt read them back through a transform object. Adding and removing go through
 * insertChild and detach, which change both trees and tell a subtree that it joins or leaves a
 * stage. Handlers run in the middle of that, so lists and pointers are checked again after them.
 */
#include "platform/display/sprite.h"

#include "base/background.h"
#include "platform/display/stage.h"

#include <QMatrix4x4>
#include <QQuickItem>
#include <QQuickTransform>

#include <algorithm>
#include <stdexcept>

namespace oralnest::display {

/// Scale, rotation and pivot, which a QQuickItem alone cannot express (it has one uniform scale).
class SpriteTransform : public QQuickTransform {
public:
    using QQuickTransform::QQuickTransform;

    // The position is left out because the item already has it from setPosition; adding it here
    // would move the sprite twice. The calls must keep the order used in transformationMatrix, or
    // hit tests would disagree with what is drawn.
    void applyTo(QMatrix4x4* matrix) const override {
        if (auto* sprite = Sprite::fromItem(qobject_cast<QQuickItem*>(parent()))) {
            matrix->rotate(float(sprite->rotation()), 0, 0, 1);
            matrix->scale(float(sprite->scaleX()), float(sprite->scaleY()));
            matrix->translate(float(-sprite->pivotX()), float(-sprite->pivotY()));
        }
    }
    void changed() { update(); }
};

/// The item behind a sprite that draws, or merely holds, content of its own.
class SpriteItem : public QQuickItem {
public:
    explicit SpriteItem(Sprite* sprite) : sprite_(sprite) {}

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        return sprite_ ? sprite_->updatePaintNode(old, window()) : old;
    }

private:
    friend class Sprite;
    Sprite* sprite_;
};

namespace {

const char* const SPRITE_PROPERTY = "oralnestSprite";

} // namespace

Sprite::Sprite() : Sprite(std::make_unique<SpriteItem>(this)) {}

// The item carries the pointer back to its sprite and, as the QObject parent, owns the transform,
// which is why transform_ is a plain pointer that is not deleted.
Sprite::Sprite(std::unique_ptr<QQuickItem> item) : item_(std::move(item)) {
    item_->setProperty(SPRITE_PROPERTY, QVariant::fromValue(static_cast<void*>(this)));
    transform_ = new SpriteTransform(item_.get());
    transform_->appendToItem(item_.get());
}

Sprite::~Sprite() {
    cancelAll();
    if (auto* own = dynamic_cast<SpriteItem*>(item_.get()))
        own->sprite_ = nullptr;
    item_->setProperty(SPRITE_PROPERTY, {});
    // Half destroyed, it tells nobody that it leaves the stage: a sprite removed by its parent has told
    // already.
    forgetStage();
    while (!children_.empty())
        delete detach(children_.back());
    if (parent_)
        parent_->detach(this);
    item_->setParentItem(nullptr);
}

// Clears the flags without sending events. detach() notifies a child when its flag is set, so the
// removals that follow in the destructor stay silent.
void Sprite::forgetStage() {
    onStage_ = false;
    for (Sprite* child : children_)
        child->forgetStage();
}

Sprite* Sprite::fromItem(const QQuickItem* item) {
    return item ? static_cast<Sprite*>(item->property(SPRITE_PROPERTY).value<void*>()) : nullptr;
}

void Sprite::setX(double x) {
    setPosition(x, y_);
}
void Sprite::setY(double y) {
    setPosition(x_, y);
}

void Sprite::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    item_->setPosition({x, y});
}

void Sprite::setScaleX(double scale) {
    scaleX_ = scale;
    applyTransform();
}

void Sprite::setScaleY(double scale) {
    scaleY_ = scale;
    applyTransform();
}

void Sprite::setScale(double scale) {
    scaleX_ = scaleY_ = scale;
    applyTransform();
}

void Sprite::setRotation(double degrees) {
    rotation_ = degrees;
    applyTransform();
}

void Sprite::setPivot(double x, double y) {
    pivotX_ = x;
    pivotY_ = y;
    applyTransform();
}

void Sprite::applyTransform() {
    transform_->changed();
}

// The step written last acts on a point first: pivot off, then scale, rotation and position. With
// x 100, pivot 10 and scale 2, local 10 lands on 100 and local 15 on 110.
QTransform Sprite::transformationMatrix() const {
    QTransform matrix;
    matrix.translate(x_, y_);
    matrix.rotate(rotation_);
    matrix.scale(scaleX_, scaleY_);
    matrix.translate(-pivotX_, -pivotY_);
    return matrix;
}

// With no size given and no content, this is the children's right edge measured from the origin: a
// lone child spanning 20 to 70 gives 70, not 50.
double Sprite::width() const {
    if (explicitWidth_ >= 0)
        return explicitWidth_;
    const QSizeF own = contentSize();
    return own.isValid() && !own.isEmpty() ? own.width() : bounds().right();
}

double Sprite::height() const {
    if (explicitHeight_ >= 0)
        return explicitHeight_;
    const QSizeF own = contentSize();
    return own.isValid() && !own.isEmpty() ? own.height() : bounds().bottom();
}

void Sprite::setWidth(double width) {
    setSize(width, explicitHeight_);
}
void Sprite::setHeight(double height) {
    setSize(explicitWidth_, height);
}

// A negative value means not given, so setWidth can pass on an unset height and the height still
// follows the content.
void Sprite::setSize(double width, double height) {
    explicitWidth_ = width;
    explicitHeight_ = height;
    syncItemSize();
    sizeChanged();
    update();
}

QRectF Sprite::bounds() const {
    QRectF area;
    const QSizeF own = contentSize();
    if (explicitWidth_ >= 0 || explicitHeight_ >= 0 || (own.isValid() && !own.isEmpty()))
        area = QRectF(0, 0, explicitWidth_ >= 0 ? explicitWidth_ : own.width(),
                      explicitHeight_ >= 0 ? explicitHeight_ : own.height());
    // Children cannot show outside a clipped area, so they add nothing. A 100 x 50 sprite with a
    // 30 x 30 child at x 90 is 100 wide here when clipped and 120 otherwise.
    if (clip_ && !area.isNull())
        return area;
    for (const Sprite* child : children_) {
        if (!child->visible_)
            continue;
        const QRectF childArea = child->transformationMatrix().mapRect(child->bounds());
        area = area.isNull() ? childArea : area.united(childArea);
    }
    return area;
}

QRectF Sprite::boundsIn(const Sprite* space) const {
    QRectF inStage;
    const QRectF own = bounds();
    const QPolygonF corners{{localToGlobal(own.topLeft()), localToGlobal(own.topRight()),
                             localToGlobal(own.bottomRight()), localToGlobal(own.bottomLeft())}};
    inStage = corners.boundingRect();
    if (!space)
        return inStage;
    const QPolygonF back{{space->globalToLocal(inStage.topLeft()), space->globalToLocal(inStage.topRight()),
                          space->globalToLocal(inStage.bottomRight()),
                          space->globalToLocal(inStage.bottomLeft())}};
    return back.boundingRect();
}

void Sprite::setAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    item_->setOpacity(alpha_);
}

void Sprite::setVisible(bool visible) {
    visible_ = visible;
    item_->setVisible(visible);
}

void Sprite::setTouchable(bool touchable) {
    touchable_ = touchable;
}

void Sprite::setClipped(bool clip) {
    clip_ = clip;
    item_->setClip(clip);
}

void Sprite::insertChild(std::unique_ptr<Sprite> child, int index) {
    if (!child)
        throw std::invalid_argument("null child");
    if (child->contains(this))
        throw std::invalid_argument("a sprite cannot hold its own ancestor");
    Sprite* raw = child.release();
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, raw);
    raw->parent_ = this;
    // Qt puts a newly parented item above its siblings, so one that is not last in the list is
    // then moved down.
    raw->item_->setParentItem(childItemParent());
    if (index + 1 < numChildren())
        raw->item_->stackBefore(children_[size_t(index) + 1]->item_.get());
    childrenChanged();
    if (onStage_)
        raw->notifyStage(true);
}

Sprite* Sprite::detach(Sprite* child) {
    const auto found = std::ranges::find(children_, child);
    if (found == children_.end())
        return nullptr;
    // Sent while the child is still linked, so that handlers can reach its parent and stage.
    if (child->onStage_)
        child->notifyStage(false);
    // A handler of the removal may already have moved the child elsewhere.
    const auto still = std::ranges::find(children_, child);
    if (still == children_.end())
        return child;
    children_.erase(still);
    child->parent_ = nullptr;
    child->item_->setParentItem(nullptr);
    childrenChanged();
    return child;
}

std::unique_ptr<Sprite> Sprite::removeChild(Sprite* child) {
    if (!child || child->parent_ != this)
        return nullptr;
    return std::unique_ptr<Sprite>(detach(child));
}

std::unique_ptr<Sprite> Sprite::removeChildAt(int index) {
    return removeChild(getChildAt(index));
}

std::unique_ptr<Sprite> Sprite::removeFromParent() {
    return parent_ ? parent_->removeChild(this) : nullptr;
}

void Sprite::removeChildren() {
    while (!children_.empty())
        delete detach(children_.back());
}

// The sprite leaves its parent now, but the posted empty action holds a reference, so the object
// outlives the handler that called this. Without a parent there is no owner to take it from, hence
// the exception.
void Sprite::dispose() {
    std::shared_ptr<Sprite> self;
    if (parent_)
        self = parent_->removeChild(this);
    else
        throw std::logic_error("only a sprite in a tree can dispose of itself");
    post(Owner::app(), [self] {});
}

Sprite* Sprite::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[size_t(index)] : nullptr;
}

int Sprite::getChildIndex(const Sprite* child) const {
    const auto found = std::ranges::find(children_, child);
    return found == children_.end() ? -1 : int(found - children_.begin());
}

// The index counts after the child is taken out: moving A to 2 in A, B, C leaves B, C and gives B,
// C, A. The child stays in the tree, so no stage events are sent.
void Sprite::setChildIndex(Sprite* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0)
        return;
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    if (index + 1 < numChildren())
        child->item_->stackBefore(children_[size_t(index) + 1]->item_.get());
    else if (numChildren() > 1)
        child->item_->stackAfter(children_[size_t(index) - 1]->item_.get());
}

Sprite* Sprite::getChildByName(const QString& name) const {
    const auto found =
        std::ranges::find_if(children_, [&](const Sprite* each) { return each->name_ == name; });
    return found == children_.end() ? nullptr : *found;
}

bool Sprite::contains(const Sprite* other) const {
    for (; other; other = other->parent_)
        if (other == this)
            return true;
    return false;
}

// Goes by the parent links, not by onStage_: the topmost sprite answers, and its stageRoot_ is
// null unless it is a stage's root.
Stage* Sprite::stage() const {
    const Sprite* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->stageRoot_;
}

bool Sprite::shown() const {
    for (const Sprite* each = this; each; each = each->parent_)
        if (!each->visible_)
            return false;
    return stage() != nullptr;
}

void Sprite::notifyStage(bool onStage) {
    Weak<Sprite> self(this);
    onStage_ = onStage;
    onStageChanged(onStage);
    dispatchEvent(onStage ? ADDED_TO_STAGE : REMOVED_FROM_STAGE);
    // A handler may have destroyed this sprite, so no member may be touched before this check.
    if (!self)
        return;
    // Handlers may change the list, so a copy is walked. The lookup comes first because it
    // compares the pointer without following it; the flag is read once the child is known to be
    // present, and skips children already told on insertion.
    const std::vector<Sprite*> children = children_;
    for (Sprite* child : children)
        if (getChildIndex(child) >= 0 && child->onStage_ != onStage)
            child->notifyStage(onStage);
}

void Sprite::onStageChanged(bool) {}

QPointF Sprite::localToGlobal(QPointF local) const {
    return item_->mapToScene(local);
}

QPointF Sprite::globalToLocal(QPointF global) const {
    return item_->mapFromScene(global);
}

Sprite* Sprite::hitTest(QPointF global) {
    return hitTestLocal(globalToLocal(global));
}

// Walks down with plain arithmetic: asking Qt to map the point anew for each sprite costs a walk up the tree.
Sprite* Sprite::hitTestLocal(QPointF local) {
    // Returning here skips the children too, so a hidden or untouchable sprite shuts off its whole
    // subtree.
    if (!visible_ || !touchable_)
        return nullptr;
    if (clip_ && !QRectF(0, 0, width(), height()).contains(local))
        return nullptr;
    const QPointF inner = childSpace(local);
    // Runs from the last child, which is drawn on top, to the first.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        bool invertible = false;
        const QTransform back = (*child)->transformationMatrix().inverted(&invertible);
        if (!invertible)
            continue;
        // For a child at x 100 with scale 2, a point at 140 becomes 20 in the child's coordinates.
        if (Sprite* hit = (*child)->hitTestLocal(back.map(inner)))
            return hit;
    }
    return hitsOwnArea() && QRectF(0, 0, width(), height()).contains(local) ? this : nullptr;
}

QSGNode* Sprite::updatePaintNode(QSGNode* old, QQuickWindow*) {
    return old;
}

void Sprite::setHasContent(bool hasContent) {
    item_->setFlag(QQuickItem::ItemHasContents, hasContent);
}

void Sprite::update() {
    if (item_->flags() & QQuickItem::ItemHasContents)
        item_->update();
}

void Sprite::contentChanged() {
    syncItemSize();
}

void Sprite::syncItemSize() {
    // The width is negative when the children end left of the origin, as with one spanning -50 to
    // -10, and the item then gets 0.
    item_->setSize({std::max(width(), 0.0), std::max(height(), 0.0)});
}

} // namespace oralnest::display
