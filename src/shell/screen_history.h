#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace oralnest {

/// The navigator's back queue: each screen id at most once, in the order of the latest forward visits.
class ScreenHistory {
public:
    /// Records a request for `name`: forwards, it moves to the end; backwards, everything after it is dropped
    /// (a name not in the history leaves it as it is).
    void request(const QString& name, bool backwards);

    /// The id just before `name`, when the history holds more than one id and `name` is not the first.
    std::optional<QString> before(const QString& name) const;

    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
};

} // namespace oralnest
