#pragma once

#include <QDir>
#include <QString>

namespace oralnest::test::kill_points {

/// Counts, from now on, every change this process makes to the files under `folder` (each write and sync of
/// a file, each rename into it, each removal and each new folder) and every HTTP request it sends to the
/// server on `port` of this machine. The `killAt`-th ends the process with SIGKILL before it happens, as a
/// pupil's phone ends an app; 0 counts without killing. SQLite's own writes and syncs of the database and its
/// journal are among those counted, so the moments are the same from one run to the next.
void start(const QString& folder, int port, qint64 killAt);

/// Stops counting and gives the number of changes counted.
qint64 stop();

} // namespace oralnest::test::kill_points
