/*
 * Keeps visited ids free of duplicates. From A, B, C, a forward request for A gives B, C, A, while
 * a backward one for B gives A, B.
 */
#include "shell/screen_history.h"

namespace oralnest {

void ScreenHistory::request(const QString& name, bool backwards) {
    const qsizetype at = entries_.indexOf(name);
    if (!backwards) {
        if (at >= 0)
            entries_.removeAt(at);
        entries_.append(name);
    } else if (at >= 0) {
        entries_.resize(at + 1);
    }
}

std::optional<QString> ScreenHistory::before(const QString& name) const {
    const qsizetype at = entries_.indexOf(name);
    if (entries_.size() <= 1 || at <= 0)
        return std::nullopt;
    return entries_[at - 1];
}

} // namespace oralnest
