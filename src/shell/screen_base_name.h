#pragma once

#include <QString>

namespace oralnest {

/// The id of the screen last requested. The navigator writes it on every request; a workbook screen runs its
/// update only when the transition that completes is the one to this id.
struct ScreenBaseName {
    static inline QString ALLNAME;
};

} // namespace oralnest
