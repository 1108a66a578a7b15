#pragma once

#include "platform/system/confined_file.h"

#include <QFileInfo>
#include <QString>

namespace oralnest {

/// What reading one unit may cost, counted over every name its files give, each time it is given. A unit's
/// files name one another, so a few small files that name the same file over and over would otherwise
/// be read, parsed and kept thousands of times. Far beyond any real unit (the largest has a few hundred
/// items and well under a megabyte of XML); a unit that passes a bound is not read.
class UnitBudget {
public:
    /// Lessons, parts, exercises, questions and picture names of one unit, all together.
    static constexpr qsizetype MOST_ITEMS = 10'000;
    /// Bytes of the unit's XML files, each file counted as often as it is named.
    static constexpr qint64 MOST_XML_BYTES = LOCAL_FILE_LIMIT;

    /// Counts `count` more items; false once the unit has more than it may.
    bool items(qsizetype count) {
        items_ += count;
        return items_ <= MOST_ITEMS;
    }
    /// Counts the file at `path` as read once more; false once the unit's XML weighs more than it may.
    bool file(const QString& path) {
        bytes_ += QFileInfo(path).size();
        return bytes_ <= MOST_XML_BYTES;
    }

private:
    qsizetype items_ = 0;
    qint64 bytes_ = 0;
};

} // namespace oralnest
