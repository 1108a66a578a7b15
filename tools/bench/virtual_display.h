#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace oralnest::bench {

/// The X display that the drawing measurements run on: $DISPLAY when it is set, else an Xvfb server of our
/// own, ended with this object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Such as ":94"; empty when no display could be had.
    const QString& name() const { return name_; }
    /// Why there is none.
    const QString& problem() const { return problem_; }

private:
    std::unique_ptr<QProcess> server_;
    QString name_, problem_;
};

} // namespace oralnest::bench
