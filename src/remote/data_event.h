#pragma once

#include <QString>

#include <any>

namespace oralnest {

/// An event that carries one data object, such as the value objects of a proxy's reply.
struct DataEvent {
    QString type;
    std::any data;

    /// The data as a `T`, or nullptr when it is something else.
    template <class T>
    const T* get() const {
        return std::any_cast<T>(&data);
    }
};

} // namespace oralnest
