// oralnest-tour [--size WxH] [--out DIR]: the whole tour, one line per step; exits non-zero naming the step
// that failed.
#include "tour.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

namespace oralnest::tour {
namespace {

/// The value after `name` among the program's arguments, or `fallback`.
QString option(const QString& name, const QString& fallback) {
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

TEST(Tour, ANewPupilsWayThroughTheWholeApp) {
    const QRegularExpressionMatch size =
        QRegularExpression("^(\\d{3,4})x(\\d{3,4})$").match(option("--size", "640x960"));
    ASSERT_TRUE(size.hasMatch()) << "--size takes WIDTHxHEIGHT, such as 640x960";
    const QSize window(size.captured(1).toInt(), size.captured(2).toInt());
    const QStringList failures =
        run({.size = window, .out = option("--out", defaultFolder(window)), .say = [](const QString& line) {
                 std::cout << line.toStdString() << std::endl;
             }});
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

} // namespace
} // namespace oralnest::tour
