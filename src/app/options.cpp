/*
 * Turns the arguments into either an Options value or an EarlyExit, and tests the data folder by
 * really writing to it. parseOptions() reads from left to right and returns at the first problem
 * or at --help or --version, so nothing behind that point is looked at. When an option is
 * repeated, the last value wins.
 */
#include "app/options.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

namespace oralnest {
namespace {

const char* const USAGE = R"(Usage: oralnest [options]
Practise spoken English: hear a sentence, record it, get a mark for each word.

  --data-dir DIR   keep the pupil's data in DIR (default: the user's data folder)
  --server URL     talk to the server at URL instead of the configured one
  --size WxH       open a window of W by H pixels (default 640x920)
  --help           show this text
  --version        show the version)";

// Takes exactly two whole numbers around a lower-case x, both limits included: "160x8192" passes,
// while "159x600", "640X920" and "640x920x1" give nullopt.
std::optional<QSize> parseSize(const QString& text) {
    const QStringList parts = text.split('x');
    if (parts.size() != 2)
        return std::nullopt;
    bool wideOk = false, highOk = false;
    const int width = parts[0].toInt(&wideOk), height = parts[1].toInt(&highOk);
    if (!wideOk || !highOk || width < 160 || height < 160 || width > 8192 || height > 8192)
        return std::nullopt;
    return QSize(width, height);
}

EarlyExit bad(const QString& line) {
    return {2, "oralnest: " + line + " (see --help)"};
}

} // namespace

std::variant<Options, EarlyExit> parseOptions(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == "--help")
            return EarlyExit{0, USAGE};
        if (option == "--version")
            return EarlyExit{0, "oralnest " + QCoreApplication::applicationVersion()};
        if (option != "--data-dir" && option != "--server" && option != "--size")
            return bad("unknown option " + option);
        if (i + 1 == arguments.size())
            return bad(option + " needs a value");
        // The step forward consumes the value, whatever it looks like: in "--data-dir --help" the
        // folder is named "--help" and no help is shown.
        const QString& value = arguments[++i];
        if (option == "--data-dir") {
            options.dataDir = value;
        } else if (option == "--server") {
            const QUrl url(value, QUrl::StrictMode);
            if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
                return bad("--server needs an http or https address, not " + value);
            options.server = url;
        } else if (const auto size = parseSize(value)) {
            options.size = *size;
        } else {
            return bad("--size needs WIDTHxHEIGHT between 160 and 8192 pixels, not " + value);
        }
    }
    return options;
}

std::optional<QString> prepareDataDir(const QString& path) {
    if (!QDir().mkpath(path))
        return "oralnest: cannot create the data folder " + path;
    // Creating a file shows whether writing works where permission flags alone might mislead. Qt
    // replaces the X letters with a unique ending and removes the file when probe goes out of
    // scope.
    QTemporaryFile probe(QDir(path).filePath(".write-test-XXXXXX"));
    if (!probe.open())
        return "oralnest: cannot write to the data folder " + path;
    return std::nullopt;
}

} // namespace oralnest
