#pragma once

#include <QDir>

namespace oralnest {

/// The three places where the app's files live.
class Folders {
public:
    /// The read-only folder of what ships with the app.
    static QDir application();
    /// The app's private, writable folder: the database, downloaded units, recordings, key-value stores.
    static QDir storage();
    /// Where the extensions leave files: the last recording, the pupil's feedback.
    static QDir documents();

    /// Keeps the writable folders under `path` instead of the user's standard data folder.
    static void setDataDir(const QString& path);
    static void setApplicationDir(const QString& path);
};

} // namespace oralnest
