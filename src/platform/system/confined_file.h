#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace oralnest {

/// Files that come from outside (a downloaded unit) are read no larger than this. No unit file comes near
/// it (a whole unit package is below one megabyte), and a file of this size still fits in memory easily.
constexpr qint64 LOCAL_FILE_LIMIT = 64 * 1024 * 1024;

/// The path of the file that `name` names inside `folder`: joined and cleaned as a path (never decoded as a
/// URL), and kept only while it stays below the folder, also once the links on its way are followed.
/// Nothing for an empty, absolute or backslashed name, or one that leads out.
std::optional<QString> confinedPath(const QString& folder, const QString& name);

/// The bytes of a regular file (a link to one counts), or nothing for a missing file, a folder, a device or
/// pipe, a file larger than `limit`, or a failed read. Never reads more than `limit` + 1 bytes.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit = LOCAL_FILE_LIMIT);

} // namespace oralnest
