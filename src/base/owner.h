#pragma once

#include <memory>

namespace oralnest {

/// Tells, later, whether an Owner still stands behind something that it started.
class Lifetime {
public:
    Lifetime() = default;

    bool alive() const { return !token_.expired(); }
    bool operator==(const Lifetime& other) const {
        return !token_.owner_before(other.token_) && !other.token_.owner_before(token_);
    }

private:
    friend class Owner;
    explicit Lifetime(std::weak_ptr<const void> token) : token_(std::move(token)) {}

    std::weak_ptr<const void> token_;
};

/// Whatever subscribes, arms a timer or waits for a reply names an Owner, and is never called back once that
/// Owner is gone. Derive from it, or keep one as a member to scope a shorter activity and end that with
/// `cancelAll()`.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    Lifetime lifetime() const {
        if (!token_)
            token_ = std::make_shared<char>();
        return Lifetime(token_);
    }

    /// Ends everything started in this owner's name so far. It can be used again afterwards.
    void cancelAll() { token_.reset(); }

    /// The owner of what lasts as long as the process, such as the static managers' subscriptions.
    static const Owner& app() {
        static const Owner owner;
        return owner;
    }

private:
    mutable std::shared_ptr<const void> token_;
};

/// A pointer to an Owner that turns null when the object is destroyed (or calls `cancelAll()`).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object), lifetime_(object ? object->lifetime() : Lifetime()) {}

    T* get() const { return lifetime_.alive() ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    Lifetime lifetime_;
};

} // namespace oralnest
