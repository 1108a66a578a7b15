#pragma once

#include "base/event_dispatcher.h"
#include "platform/display/touch.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;
class QSGNode;

namespace oralnest::display {

class Stage;

/// A node of the display tree: a container with a position, a size, a transform and children.
///
/// Ownership: a parent owns its children. `addChild` takes a `unique_ptr` and hands back a typed raw pointer,
/// which a screen keeps as a member while the child stays in its tree:
///
///     title_ = addChild(std::make_unique<TextField>(...));
///
/// `removeChild` and `removeFromParent` give ownership back; dropping what they return destroys the child.
/// `dispose()` takes a sprite off its parent at once and destroys it after the current action, so a view may
/// close itself from its own handler. Destroying a sprite by other means takes it off its parent first.
/// For a pointer that must outlive the child safely, hold a `Weak<Sprite>`.
///
/// Units: x, y, width and height are in the parent's coordinates before the sprite's own scale and rotation;
/// `width()` is the size given by `setWidth`, or, when none was given, the extent of the children.
class Sprite : public EventDispatcher {
public:
    static inline const EventType<> ADDED_TO_STAGE{"addedToStage"};
    static inline const EventType<> REMOVED_FROM_STAGE{"removedFromStage"};
    /// Every touch whose target is this sprite or lies below it, bubbling from the target upwards.
    static inline const EventType<TouchEvent> TOUCH{"touch"};

    Sprite();
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Position and transform.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    /// A negative scale mirrors the sprite.
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScale(double scale);
    /// Degrees, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    /// The point of the sprite's own coordinates that stands at (x, y), about which it scales and turns.
    void setPivot(double x, double y);

    // Size, in own coordinates.
    double width() const;
    double height() const;
    void setWidth(double width);
    void setHeight(double height);
    void setSize(double width, double height);
    bool hasExplicitWidth() const { return explicitWidth_ >= 0; }
    bool hasExplicitHeight() const { return explicitHeight_ >= 0; }
    /// The rectangle that the sprite and its children cover, in its own coordinates.
    virtual QRectF bounds() const;
    /// `bounds()` in the coordinates of `space` (the stage when null).
    QRectF boundsIn(const Sprite* space) const;

    // Appearance and input.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    /// An untouchable sprite and all below it are passed over by touches.
    bool touchable() const { return touchable_; }
    void setTouchable(bool touchable);
    /// Clipped sprites show and take touches only inside (0, 0, width, height).
    bool clipped() const { return clip_; }
    void setClipped(bool clip);
    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The tree.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        return addChildAt(std::move(child), numChildren());
    }
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, int index) {
        T* raw = child.get();
        insertChild(std::unique_ptr<Sprite>(std::move(child)), index);
        return raw;
    }
    /// Makes a child in place: `auto* icon = make<Image>(texture);`.
    template <class T, class... Args>
    T* make(Args&&... args) {
        return addChild(std::make_unique<T>(std::forward<Args>(args)...));
    }
    std::unique_ptr<Sprite> removeChild(Sprite* child);
    std::unique_ptr<Sprite> removeChildAt(int index);
    std::unique_ptr<Sprite> removeFromParent();
    /// Destroys every child.
    void removeChildren();
    void dispose();
    int numChildren() const { return int(children_.size()); }
    Sprite* getChildAt(int index) const;
    int getChildIndex(const Sprite* child) const;
    void setChildIndex(Sprite* child, int index);
    Sprite* getChildByName(const QString& name) const;
    /// True for the sprite itself and everything below it.
    bool contains(const Sprite* other) const;
    Sprite* parent() const { return parent_; }
    /// The stage that shows this sprite, or null while it is off the display tree.
    Stage* stage() const;
    /// Visible, with every ancestor visible, on a stage.
    bool shown() const;

    // Coordinates: global means stage pixels.
    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;
    /// The transform from this sprite's coordinates into its parent's.
    QTransform transformationMatrix() const;

    /// The text that this sprite itself shows (a label, an input's text), for finding it in tests and logs.
    virtual QString shownText() const { return {}; }

    /// The deepest visible, touchable sprite under a stage point, or null.
    Sprite* hitTest(QPointF global);

    /// The Qt Quick item that shows this sprite; for the display layer and its controls only.
    QQuickItem* item() const { return item_.get(); }
    /// The sprite that an item shows, or null.
    static Sprite* fromItem(const QQuickItem* item);

protected:
    /// A sprite shown by an item of its own (a wrapped Qt control).
    explicit Sprite(std::unique_ptr<QQuickItem> item);

    /// Whether the sprite's own rectangle (0, 0, width, height) takes touches, besides its children.
    virtual bool hitsOwnArea() const { return false; }
    /// Draws the sprite's own content; sprites that draw set `setHasContent(true)`.
    virtual QSGNode* updatePaintNode(QSGNode* old, QQuickWindow* window);
    void setHasContent(bool hasContent);
    /// Asks for the content to be drawn again on the next frame.
    void update();
    /// The explicit size changed, or was first given.
    virtual void sizeChanged() {}
    /// Own content extent when no size was given (a texture's or a text's).
    virtual QSizeF contentSize() const { return {}; }
    /// The content's own extent changed: keeps the item's size in step.
    void contentChanged();
    /// Gives the item the sprite's size; wrapped controls that size themselves override it.
    virtual void syncItemSize();
    /// Called on the sprite and on every sprite below it when they join or leave a stage.
    virtual void onStageChanged(bool onStage);
    /// A touch begins on or below this sprite: a scroller that is still coasting stops and says so.
    virtual bool stopCoasting() { return false; }
    /// A press or the wheel is about to reach this sprite or one below it.
    virtual void prepareForInput() {}
    /// A child was added or removed.
    virtual void childrenChanged() {}
    /// From own coordinates into those in which the children are placed (they differ where content scrolls).
    virtual QPointF childSpace(QPointF local) const { return local; }
    /// Where the items of children go; wrapped containers put them inside Qt's own.
    virtual QQuickItem* childItemParent() const { return item_.get(); }

private:
    friend class SpriteItem;
    friend class Stage;

    void insertChild(std::unique_ptr<Sprite> child, int index);
    Sprite* hitTestLocal(QPointF local);
    Sprite* detach(Sprite* child);
    void applyTransform();
    void notifyStage(bool onStage);
    void forgetStage();

    std::unique_ptr<QQuickItem> item_;
    class SpriteTransform* transform_ = nullptr;
    Sprite* parent_ = nullptr;
    Stage* stageRoot_ = nullptr; // set on the stage's own root only
    std::vector<Sprite*> children_;
    bool onStage_ = false;

    QString name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
    double explicitWidth_ = -1, explicitHeight_ = -1;
    double alpha_ = 1;
    bool visible_ = true, touchable_ = true, clip_ = false;
};

} // namespace oralnest::display
