/*
 * Turns a benchmark figure into its printed line and computes the medians that figures are made
 * of.
 */
#include "figure.h"

#include <algorithm>

namespace oralnest::bench {
namespace {

QString number(double value, const QString& unit) {
    // Fewer decimals for larger values keep about three digits: 123.4 prints as 123, 12.34 as 12.3
    // and 0.1234 as 0.123.
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : value >= 1 ? 2 : 3;
    return QString::number(value, 'f', decimals) + (unit.isEmpty() ? "" : " " + unit);
}

} // namespace

QString describe(const Figure& figure) {
    const QString name = figure.name.leftJustified(44);
    if (!figure.failure.isEmpty())
        return name + "  not measured: " + figure.failure + "  MISS";
    return QString("%1  %2  %3  %4  <= %5  %6")
        .arg(name, number(figure.measured, figure.unit).rightJustified(11),
             number(figure.yardstick, figure.unit).rightJustified(11),
             QString::number(figure.ratio(), 'f', 3).rightJustified(7),
             QString::number(figure.limit, 'g', 3).leftJustified(5), figure.ok() ? "ok" : "MISS");
}

// The vector is taken by value, so sorting leaves the caller's order alone. For 4, 1, 3, 2 the
// result is (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace oralnest::bench
