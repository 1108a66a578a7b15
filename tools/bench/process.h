#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace oralnest::bench {

/// The steady clock's time in nanoseconds, which every process on the machine shares.
qint64 steadyNanos();

/// This process's memory: resident (RSS), its peak, and the proportional share (PSS), in kB.
struct Memory {
    qint64 rss = 0;
    qint64 peak = 0;
    qint64 pss = 0;
};
Memory memoryOfThisProcess();

/// A program started by the bench, whose output lines are read as "key value" pairs. It is ended when it
/// goes.
class Child {
public:
    Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// The steady clock's time just before the program was started.
    qint64 startedAt() const { return startedAt_; }
    /// Waits for the next line that begins with `key` and a blank, and gives the rest of it; none when the
    /// program ends first or `limit` passes. An empty key takes any line whole.
    std::optional<QString> waitFor(const QString& key, std::chrono::milliseconds limit);
    /// Waits for the program to end by itself, then ends it; true when it ended by itself with code 0.
    bool finish(std::chrono::milliseconds limit);
    /// What the program wrote to its error stream, for reports of failures.
    QString errors();

private:
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
    qint64 startedAt_ = 0;
};

/// The environment of a program that draws: on the given X display with OpenGL and the basic render loop.
QProcessEnvironment drawingEnvironment(const QString& display, const QString& runtimeDir);

} // namespace oralnest::bench
