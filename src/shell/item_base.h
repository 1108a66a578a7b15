#pragma once

#include "platform/display/sprite.h"

#include <QString>

#include <optional>
#include <vector>

namespace oralnest {

/// A tappable item: a screen's touch handler takes the parent of the touched picture, tests it for IItem and
/// switches on its `id`, the item's kind.
class IItem {
public:
    virtual ~IItem() = default;
    virtual std::optional<QString> id() const = 0;
};

/// A display container that names its kind, as a rule by its class name.
class ItemBase : public display::Sprite, public IItem {
public:
    explicit ItemBase(std::optional<QString> name = std::nullopt) : name_(std::move(name)) {}
    std::optional<QString> id() const override { return name_; }

private:
    std::optional<QString> name_;
};

/// The touched sprite or its nearest ancestor that is a `T`: a touch lands on a picture inside an item.
template <class T>
T* itemOf(display::Sprite* sprite) {
    for (; sprite; sprite = sprite->parent())
        if (auto* item = dynamic_cast<T*>(sprite))
            return item;
    return nullptr;
}

/// The children of `parent` that are a `T`, in order; none without a parent.
template <class T>
std::vector<T*> childrenOf(const display::Sprite* parent) {
    std::vector<T*> found;
    if (parent)
        for (int i = 0; i < parent->numChildren(); ++i)
            if (auto* child = dynamic_cast<T*>(parent->getChildAt(i)))
                found.push_back(child);
    return found;
}

/// How an exercise screen was entered, kept in the open unit's state.
struct WhereState {
    static inline const QString GO = QStringLiteral("GO");
    static inline const QString BACK = QStringLiteral("BACK");
    static inline const QString RESULT = QStringLiteral("RESULT");
};

} // namespace oralnest
