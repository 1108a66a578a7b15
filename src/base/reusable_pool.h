#pragma once

#include <QString>

#include <any>
#include <stdexcept>
#include <vector>

namespace oralnest {

/// A refused pool operation, with the text that tells the developer which.
class PoolError : public std::logic_error {
public:
    explicit PoolError(const QString& message) : std::logic_error(message.toStdString()) {}
};

/// An object with the name under which the pool keeps it. The pool hands out the object itself: keep
/// shared pointers in it when it is a view.
struct Reusable {
    Reusable(std::any object, QString name);

    std::any object;
    QString name;
};

/// The app-wide registry of views that are costly to build, kept under a name and handed out again.
/// Every handle sees the same contents.
class ReusablePool {
public:
    static ReusablePool& getInstance();

    bool hasReusable(const QString& name) const;
    /// Keeps the object unless its name is taken already; fails when the pool is full.
    void setReusable(const Reusable& reusable);
    Reusable getReusable(const QString& name) const;
    void removeReusable(const QString& name);
    void setMaxPoolSize(double value);

private:
    struct Contents {
        std::vector<Reusable> entries;
        int maximum = 1000;
    };
    static Contents& contents();
    static const Reusable* find(const QString& name);
};

} // namespace oralnest
