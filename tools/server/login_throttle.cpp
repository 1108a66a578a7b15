/*
 * Keeps a count of wrong passwords for each user name and turns it into a waiting time. The caller
 * asks waitFor before trying a password and then reports the outcome through failed or succeeded.
 */
#include "login_throttle.h"

#include <algorithm>

namespace oralnest::server {

Millis LoginThrottle::waitFor(const QString& name) const {
    const auto found = failures_.constFind(name);
    if (found == failures_.cend())
        return 0ms;
    return std::max(found->until - Clock::elapsed(), 0ms);
}

void LoginThrottle::failed(const QString& name) {
    const Millis now = Clock::elapsed();
    auto found = failures_.find(name);
    if (found == failures_.end()) {
        // Room is made before the insertion, so the new name cannot be the one dropped.
        makeRoom();
        found = failures_.insert(name, {});
    } else if (now - found->last >= FORGOTTEN_AFTER) {
        *found = {};
    }
    Failures& failures = *found;
    failures.count += 1;
    failures.last = now;
    // The fifth failure gives 0 and a wait of 30 s, the sixth 1 and 1 min; the tenth would give 16
    // min and is held to 15.
    const int beyond = failures.count - FREE_FAILURES;
    if (beyond < 0)
        return;
    // 30 s, 1 min, 2 min, ...: the shift stays small enough that it cannot overflow.
    const Millis wait = std::min<Millis>(FIRST_WAIT * (1L << std::min(beyond, 16)), LONGEST_WAIT);
    failures.until = now + wait;
}

void LoginThrottle::succeeded(const QString& name) {
    failures_.remove(name);
}

void LoginThrottle::makeRoom() {
    if (failures_.size() < MOST_NAMES)
        return;
    const Millis now = Clock::elapsed();
    for (auto entry = failures_.begin(); entry != failures_.end();)
        entry = now - entry->last >= FORGOTTEN_AFTER ? failures_.erase(entry) : std::next(entry);
    if (failures_.size() < MOST_NAMES)
        return;
    auto least = failures_.begin();
    for (auto entry = failures_.begin(); entry != failures_.end(); ++entry)
        if (entry->last < least->last)
            least = entry;
    failures_.erase(least);
}

} // namespace oralnest::server
