#pragma once

#include "base/method_key.h"
#include "base/owner.h"

#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace oralnest {

/// The data of an event that carries none.
struct NoData {};

/// An event's name together with the type of the data that it carries:
///
///     static inline const EventType<int> PROVINCE{"PROVINCE"};
template <class Data = NoData>
struct EventType {
    QString name;
};

/// Keeps handlers by event type and calls them synchronously, in the order of subscription.
///
/// A dispatch calls those that were subscribed when it began, so a handler that is removed meanwhile is still
/// called; one whose owner has gone never is. A handler takes `const Data&` or nothing, and may destroy the
/// dispatcher.
class EventDispatcher : public Owner {
public:
    /// Subscribes a closure. Every call adds a subscription.
    template <class Data, class Handler>
    void addEventListener(const EventType<Data>& type, const Owner& owner, Handler handler) {
        add({keyOf(type), owner.lifetime(), std::nullopt, erase<Data>(std::move(handler))});
    }

    /// Subscribes a member function, unless it is subscribed already.
    template <class Data, std::derived_from<Owner> Object, class Method>
    void addEventListener(const EventType<Data>& type, Object* object, Method method) {
        add({keyOf(type), object->lifetime(), MethodKey(method),
             erase<Data>(std::bind_front(method, object))});
    }

    /// Subscribes a closure to the next such event only.
    template <class Data, class Handler>
    void addEventListenerOnce(const EventType<Data>& type, const Owner& owner, Handler handler) {
        add({keyOf(type), owner.lifetime(), std::nullopt, erase<Data>(std::move(handler)), true});
    }

    /// Ends all of the owner's subscriptions to the type.
    template <class Data>
    void removeEventListener(const EventType<Data>& type, const Owner& owner) {
        remove(keyOf(type), owner.lifetime(), std::nullopt);
    }

    template <class Data, std::derived_from<Owner> Object, class Method>
    void removeEventListener(const EventType<Data>& type, Object* object, Method method) {
        remove(keyOf(type), object->lifetime(), MethodKey(method));
    }

    template <class Data>
    bool hasEventListener(const EventType<Data>& type) const {
        return has(keyOf(type));
    }

    template <class Data>
    void dispatchEvent(const EventType<Data>& type, const std::type_identity_t<Data>& data) {
        dispatch(keyOf(type), &data);
    }

    void dispatchEvent(const EventType<>& type) { dispatchEvent(type, NoData{}); }

private:
    struct Key {
        QString name;
        std::type_index data;
        bool operator==(const Key&) const = default;
    };

    struct Listener {
        Key key;
        Lifetime owner;
        std::optional<MethodKey> method;
        std::function<void(const void*)> call;
        bool once = false;
        bool spent = false;

        bool active() const { return owner.alive() && !spent; }
    };

    template <class Data>
    static Key keyOf(const EventType<Data>& type) {
        return {type.name, typeid(Data)};
    }

    template <class Data, class Handler>
    static std::function<void(const void*)> erase(Handler handler) {
        return [handler = std::move(handler)]([[maybe_unused]] const void* data) mutable {
            if constexpr (std::invocable<Handler&, const Data&>)
                handler(*static_cast<const Data*>(data));
            else
                handler();
        };
    }

    void add(Listener listener);
    void remove(const Key& key, const Lifetime& owner, const std::optional<MethodKey>& method);
    bool has(const Key& key) const;
    void dispatch(const Key& key, const void* data);

    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace oralnest
