#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace oralnest::test {
class App;
}

namespace oralnest::tour {

struct Options {
    QSize size{640, 960};
    /// The folder of the screenshots, made when missing.
    QString out;
    /// Told one line per step as the tour goes.
    std::function<void(const QString&)> say;
    /// Given the app as the whole tour leaves it, before it ends, such as to measure it.
    std::function<void(test::App&)> atEnd;
};

/// Plays a new pupil's way through the whole app against a local server in this process: the first start,
/// registration, school, class and book; a textbook lesson spoken into the real scorer; every kind of
/// workbook exercise; synchronisation onto a second, empty device; the settings. Each screen reached is saved
/// as `NN-name.png` in `out`. It needs the environment of the test programs (offscreen, virtual time, a
/// scratch data folder). The failures, each naming its step; empty when the whole tour passed.
QStringList run(const Options& options);

/// `<build>/tour/<W>x<H>`, the build folder being the one above the running program's.
QString defaultFolder(QSize size);

} // namespace oralnest::tour
