#pragma once

#include <algorithm>

namespace oralnest {

class ArrayUtil {
public:
    /// Removes every element equal to `element`, in place.
    template <class Element, class List>
    static List& deleteElement(const Element& element, List& array) {
        array.erase(std::remove(array.begin(), array.end(), element), array.end());
        return array;
    }

    template <class List>
    static List clone(const List& array) {
        return array;
    }
};

} // namespace oralnest
