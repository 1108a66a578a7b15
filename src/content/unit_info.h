#pragma once

#include "base/owner.h"
#include "content/workbook_model.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace oralnest::display {
class Sprite;
}

// The workbook side's code lives in this namespace, so that `UnitInfo` below means the open unit's state and
// not the `unitInfo` table's row record (oralnest::UnitInfo).
namespace oralnest::workbook {

/// The open workbook unit, its open part and its open exercise: static state for the whole run, written by
/// the unit list, the part list, the pager and the unit result, read by the exercise screens. Nothing resets
/// it; opening another unit overwrites the ids, while the per-part and per-exercise maps keep the entries of
/// earlier units beside the new ones. Part and exercise ids are keys as text.
struct UnitInfo {
    /// Set by the unit list when a unit row is tapped.
    static inline int unitID = 0;
    static inline QString unitTitle;
    /// The open unit's part ids in map order, rebuilt by the part list each time it draws.
    static inline QStringList patyIds;
    /// The part that holds the open exercise.
    static inline QString patyId;
    /// The open exercise; the pager finds it in `unitPatyOBJ[patyId]` to step to the next or previous one.
    static inline std::shared_ptr<const PatyVO> pVo;
    static inline QString patyChildType;
    /// The open exercise's name, the exercise screens' sub-title.
    static inline QString titleName;
    /// How the exercise screen was entered: a `WhereState` value.
    static inline QString wherePaty;
    /// The page to open when entered from the unit result.
    static inline int backOrder = 0;
    /// Answer mode: the exercise shows the right answers instead of taking new ones.
    static inline bool isAnswer = false;
    /// Part id to its exercises as the part list drew them (`parentId` set).
    static inline std::map<QString, std::vector<std::shared_ptr<const PatyVO>>> unitPatyOBJ;
    /// Part id to the part list's exercise rows, in the same order; a row that the part list has disposed
    /// reads as null.
    static inline std::map<QString, std::vector<Weak<display::Sprite>>> unitPatyItemOBJ;
    /// Part id to its exercises, filled by the loader.
    static inline std::map<QString, std::vector<std::shared_ptr<const PatyVO>>> resultPatyOBJ;
    /// Exercise id to its questions, filled by the loader.
    static inline std::map<QString, std::vector<QuestionPtr>> resultPatyChildOBJ;
    /// Question id to whether an answer is chosen or stored.
    static inline std::map<QString, bool> libraryOBJ;
    /// Unit id (as text) to true once that unit's result screen has been shown in this run.
    static inline std::map<QString, bool> reDo;

    UnitInfo() = delete;
};

} // namespace oralnest::workbook
