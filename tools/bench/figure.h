#pragma once

#include <QString>

#include <vector>

namespace oralnest::bench {

/// One measured figure beside its yardstick, both from the same run. The figure passes when
/// measured / yardstick is at most `limit`; a figure with an absolute limit has 1 as its yardstick.
struct Figure {
    QString name;
    double measured = 0;
    double yardstick = 1;
    double limit = 1;
    QString unit;
    /// Set when the figure could not be measured at all; it then counts as a miss.
    QString failure;

    double ratio() const { return yardstick > 0 ? measured / yardstick : 0; }
    bool ok() const { return failure.isEmpty() && yardstick > 0 && ratio() <= limit; }
};

/// The line printed for a figure: name, measured, yardstick, ratio, limit, "ok" or "MISS".
QString describe(const Figure& figure);

/// The middle value (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

} // namespace oralnest::bench
