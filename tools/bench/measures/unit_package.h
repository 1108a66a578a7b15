#pragma once

#include <QDir>
#include <QString>

namespace oralnest::bench {

/// Writes a unit package as the server sends it (a map, twenty lesson files and forty recordings, about
/// 3 MB) into `folder` and returns its path.
QString writeUnitPackage(const QDir& folder);

/// An empty unit folder to unpack into, beside the package.
QString freshUnpackTarget(const QDir& folder);

/// Unpacks with the app's package rule; false when it fails.
bool unpackWithOurs(const QString& package, const QString& target);

/// Unpacks with the unzip command; false when it fails.
bool unpackWithTheCommand(const QString& package, const QString& target);

} // namespace oralnest::bench
