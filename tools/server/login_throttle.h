#pragma once

#include "base/clock.h"

#include <QHash>
#include <QString>

namespace oralnest::server {

/// Slows the guessing of a pupil's password. After `FREE_FAILURES` wrong passwords in a row for one user
/// name, that name is refused, without its password being tried, for `FIRST_WAIT`; each wrong password
/// after a wait doubles the next one, up to `LONGEST_WAIT`. A wait always ends, so the pupil is never locked
/// out for good: the right password after it clears the count, and so does a day without failures. Time is
/// the Clock's.
class LoginThrottle {
public:
    static constexpr int FREE_FAILURES = 5;
    static constexpr Millis FIRST_WAIT = 30s;
    static constexpr Millis LONGEST_WAIT = 15min;
    static constexpr Millis FORGOTTEN_AFTER = std::chrono::hours(24);
    /// Names remembered at once; beyond them the least recent failure is forgotten.
    static constexpr qsizetype MOST_NAMES = 10'000;

    /// How long `name` must still wait before its password is tried again; 0 when it may be tried now.
    Millis waitFor(const QString& name) const;
    void failed(const QString& name);
    void succeeded(const QString& name);

private:
    struct Failures {
        int count = 0;
        Millis last;
        /// When the name may be tried again.
        Millis until;
    };

    void makeRoom();

    QHash<QString, Failures> failures_;
};

} // namespace oralnest::server
