#pragma once

#include <QDir>
#include <QString>

namespace oralnest {

/// Unpacks a unit package into `unitFolder` so that the folder either appears complete or not at all: the
/// entries go into a hidden folder beside it, each checked against its CRC, and the folder is renamed at the
/// end, replacing an older copy. An entry named absolutely, leading out by ".." or a backslash, or a link
/// fails the whole package, as does content larger than `freeBytes`. Safe on any thread.
///
/// Gives an empty text on success, else what went wrong, for the log.
QString unpackPackage(const QString& zipPath, const QString& unitFolder, qint64 freeBytes);

/// Whether a unit folder's name is a plain, visible folder name: not empty, no dots alone, no separators.
bool isPlainFolderName(const QString& name);

/// The hidden folder beside a unit folder where its package is unpacked.
QString unpackingFolder(const QString& unitFolder);

/// Removes what an interrupted run left in a package folder: half-unpacked folders and package files.
void cleanUpPackageFolder(const QDir& packageFolder);

} // namespace oralnest
