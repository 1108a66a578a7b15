#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

namespace oralnest {

/// What the command line asks of the app.
struct Options {
    /// Where the pupil's data lives; empty for the user's standard data folder.
    QString dataDir;
    /// The server of both services, in place of the configured one.
    std::optional<QUrl> server;
    /// The window's size in pixels; portrait by default.
    QSize size{640, 920};
};

/// The app should not start: print `text` and end with `exitCode`.
struct EarlyExit {
    int exitCode = 0;
    QString text;
};

/// Reads the arguments (without the program's name). A bad option gives one clear line and exit code 2.
std::variant<Options, EarlyExit> parseOptions(const QStringList& arguments);

/// Makes the data folder and checks that it can be written; the reason when it cannot.
std::optional<QString> prepareDataDir(const QString& path);

} // namespace oralnest
