/*
 * Reads memory figures from /proc and drives the programs that the bench starts. A Child stamps
 * the steady clock, starts its program and hands out its standard output line by line through
 * waitFor; finish then collects the exit, and the destructor kills a program that still runs.
 */
#include "process.h"

#include <QDeadlineTimer>
#include <QFile>

namespace oralnest::bench {
namespace {

// The number after `key`: "VmRSS:   1234 kB" is cut to "1234 kB" and gives 1234. Without such a
// line the result is 0.
qint64 kilobytesOf(const QByteArray& text, const QByteArray& key) {
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Gives nothing when the file cannot be opened, so the figures taken from it become 0.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

qint64 steadyNanos() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Memory memoryOfThisProcess() {
    const QByteArray status = readAll("/proc/self/status");
    return {.rss = kilobytesOf(status, "VmRSS:"),
            .peak = kilobytesOf(status, "VmHWM:"),
            .pss = kilobytesOf(readAll("/proc/self/smaps_rollup"), "Pss:")};
}

Child::Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessEnvironment(environment);
    startedAt_ = steadyNanos();
    process_->start(program, arguments);
}

Child::~Child() {
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

std::optional<QString> Child::waitFor(const QString& key, std::chrono::milliseconds limit) {
    const QByteArray prefix = key.isEmpty() ? QByteArray() : key.toUtf8() + ' ';
    const QDeadlineTimer deadline(limit);
    while (true) {
        for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
            const QByteArray line = pending_.left(end);
            // Lines that do not match are dropped too, so keys must be awaited in the order in
            // which the program prints them.
            pending_.remove(0, end + 1);
            if (line.startsWith(prefix))
                return QString::fromUtf8(line.mid(prefix.size())).trimmed();
        }
        // Tested only once the complete lines at hand are used up, so a line already read is still
        // given after the limit.
        if (deadline.hasExpired() || process_->state() == QProcess::NotRunning)
            return std::nullopt;
        if (!process_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))) &&
            process_->state() == QProcess::NotRunning)
            pending_ += process_->readAllStandardOutput();
        pending_ += process_->readAllStandardOutput();
    }
}

bool Child::finish(std::chrono::milliseconds limit) {
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(int(limit.count()))) {
        process_->kill();
        process_->waitForFinished(5000);
        return false;
    }
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

// Reading empties the stream, so a second call gives only what came since; the last 2000
// characters are kept.
QString Child::errors() {
    return QString::fromUtf8(process_->readAllStandardError()).trimmed().right(2000);
}

QProcessEnvironment drawingEnvironment(const QString& display, const QString& runtimeDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QSG_RENDER_LOOP", "basic");
    environment.insert("QSG_RHI_BACKEND", "opengl");
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    // An inherited software backend would replace the OpenGL drawing asked for above.
    environment.remove("QT_QUICK_BACKEND");
    return environment;
}

} // namespace oralnest::bench
