#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace oralnest {

/// The identity of a member function, by which a handler is recognised when it is added again or removed.
class MethodKey {
public:
    template <class Method>
    requires std::is_member_function_pointer_v<Method>
    explicit MethodKey(Method method) {
        static_assert(sizeof method <= sizeof bytes_);
        std::memcpy(bytes_.data(), &method, sizeof method);
    }

    bool operator==(const MethodKey&) const = default;

private:
    std::array<std::byte, 2 * sizeof(void*)> bytes_{};
};

} // namespace oralnest
