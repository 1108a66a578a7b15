#pragma once

#include <QDir>
#include <QString>

#include <ostream>

namespace oralnest::test {

/// This process's own temporary folder, removed at its end. The app's data folder is "data" inside it.
QDir scratchDir();

/// Writes a file, with any missing folders, and returns its path.
QString writeFile(const QString& path, const QByteArray& content);

} // namespace oralnest::test

// Lets GoogleTest print Qt's strings as text.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
