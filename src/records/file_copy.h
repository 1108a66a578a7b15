#pragma once

#include <QString>

#include <stdexcept>

namespace oralnest {

class FileCopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Copies a file by writing it aside ("NAME.part", any leftover replaced), syncing it to disk and renaming
/// it over the target, so that an interruption leaves the old target or the whole copy, never a part.
void copyAside(const QString& from, const QString& to);

/// Moves a file that must no longer be used, nor be lost, out of the way: renames it to the first free name
/// of "NAME.SUFFIX", "NAME.SUFFIX-2", "NAME.SUFFIX-3" and so on, and returns that name.
QString keepAside(const QString& path, const QString& suffix);

} // namespace oralnest
