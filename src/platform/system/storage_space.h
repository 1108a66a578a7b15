#pragma once

#include <QString>

#include <functional>

namespace oralnest {

/// Free space on the volume that holds a folder.
class StorageSpace {
public:
    /// The screens refuse a download with less than this free in the storage folder.
    static constexpr qint64 MIN_FREE_FOR_DOWNLOAD = 31'457'280;

    /// Bytes that this process may still write under the path; 0 when it cannot be told.
    static qint64 freeBytes(const QString& path);
    /// Whether the storage folder has room for a download.
    static bool enoughForDownload();

    /// Replaces the query, for tests that need a full disk; an empty function restores it.
    static void setQuery(std::function<qint64(const QString& path)> query);
};

} // namespace oralnest
