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

} // namespace oralnest
