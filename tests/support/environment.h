#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <ostream>

namespace oralnest::test {

/// The variable through which a test hands its scratch folder to a test it runs in a new process.
inline const char* const SCRATCH_VARIABLE = "ORALNEST_TEST_SCRATCH";

/// This process's own temporary folder, removed at its end, or the one its parent test handed it. The app's
/// data folder is "data" inside it.
QDir scratchDir();

/// Makes a file or folder that the build put in the app's shipped folder show in this process's application
/// folder, as a link, unless one is there already.
void linkBuilt(const QString& name);

/// Writes a file, with any missing folders, and returns its path.
QString writeFile(const QString& path, const QByteArray& content);
/// A file's bytes, or "(unreadable)".
QByteArray readFile(const QString& path);
/// Every file and folder below a folder, hidden ones included, relative to it and sorted.
QStringList contentOf(const QDir& folder);

} // namespace oralnest::test

// Lets GoogleTest print Qt's strings as text.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
