#pragma once

#include "records/row.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

/// Per-sentence counts of a lesson. Shared, so that emptying them in place is seen by every holder.
using PracticeCounts = std::shared_ptr<std::vector<int>>;

/// The state of the run that many screens share: who is logged in, where the pupil stands in the textbook,
/// scores, the screens last entered and the practice counts of the lesson last left. Ids and scores use -1
/// for "not set"; texts and lists that are not set are nullopt or null. Nothing of it is stored.
class StateManager {
public:
    static inline int studentId = -1; ///< -1 or 0: nobody is logged in
    static inline std::optional<QString> username, realname, avatar;
    static inline int classId = -1;
    static inline std::optional<QString> className;
    static inline int curriculumId = -1;
    static inline int bookId = -1; ///< 0: no book chosen yet
    static inline std::optional<QString> bookName;
    static inline int unitId = -1;
    static inline std::optional<QString> unitName;
    static inline std::optional<Rows> unitList; ///< the chosen book's units as the unit list last read them
    static inline int courseId = -1;
    static inline std::optional<QString> courseName, coursePage;
    static inline int sentenceId = -1;
    static inline int currentScore = -1;
    static inline int bestScore = -1;
    static inline std::optional<QString> previousScreen, currentScreen;
    static inline qint64 syncTime = 0; ///< server time of the last successful synchronisation
    static inline PracticeCounts listens, records, scores;
    static inline bool isPracticeEnabled = false;
    static inline bool isAutoUpdateShowed = false;
    static inline bool isLandingComplete = false;

    static bool isLoggedIn() { return studentId != -1 && studentId != 0; }

    /// Keeps the three lists themselves, not copies.
    static void savePracticeState(PracticeCounts listens, PracticeCounts records, PracticeCounts scores);
    /// Empties each kept list in place, then forgets it.
    static void cleanPracticeState();
};

/// The chosen school and the state of school choice.
class SchoolInfo {
public:
    static inline const QString NO_SCHOOL = QStringLiteral("选择学校");

    static inline QString schoolName = NO_SCHOOL;
    static inline int tempId = 1;
    static inline int provinceId = 0, cityId = 0, countyId = 0;
    static inline int aiSchooseId = -1; ///< the city to preselect on the district list
    static inline int page = 0;
    static inline std::optional<QString> searchContent;
    static constexpr int applicationId = 8;
    static constexpr int type = 1;
};

/// The flags behind the sync buttons' red circle, besides the pupil row's `isSync`: the practice records'
/// pending flag (`syncState`, raised when a sentence row is updated) and whether the last synchronisation
/// succeeded (`isSynchronize`).
class SyncFlags {
public:
    static inline bool syncState = false;
    static inline bool isSynchronize = false;
};

} // namespace oralnest
