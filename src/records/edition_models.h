#pragma once

#include "records/model.h"

namespace oralnest {

// The row models of the workbook side start at 0 and "" rather than "not set", so the builders write every
// field: an update rewrites every column of the matched rows.

/// The stored answer of one workbook question. record1 joins several choices with "|".
struct QuestionInfo {
    static constexpr const char* TABLE = "question";
    int id = 0, isRecord = 0, score = 0, isDo = 0, record = 0;
    QString record1 = "";

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("id", s.id), v("isRecord", s.isRecord), v("score", s.score), v("isDo", s.isDo);
        v("record", s.record), v("record1", s.record1);
    }
};

/// The score of one workbook exercise.
struct PatyInfo {
    static constexpr const char* TABLE = "paty";
    int id = 0, score = 0;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("id", s.id), v("score", s.score);
    }
};

/// A question shown on a workbook unit's result.
struct RedoInfo {
    static constexpr const char* TABLE = "redo";
    int patyID = 0, unitID = 0, questionID = 0, patyChildID = 0;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("patyID", s.patyID), v("unitID", s.unitID), v("questionID", s.questionID);
        v("patyChildID", s.patyChildID);
    }
};

/// The number of parts of a workbook unit.
struct UnitPatyInfo {
    static constexpr const char* TABLE = "unitPaty";
    int unitID = 0, patyNum = 0;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("unitID", s.unitID), v("patyNum", s.patyNum);
    }
};

/// A named row of `unitInfo`; row UnitInfoData::ID holds the chosen book's name.
struct UnitInfo {
    static constexpr const char* TABLE = "unitInfo";
    QString name = "";
    int id = 0;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("name", s.name), v("id", s.id);
    }
};

/// The chosen school. tempId is the id the server gave when the school was set, -1 while none.
struct SchoolDataInfo {
    static constexpr const char* TABLE = "school";
    int id = 0;
    std::optional<QString> name;
    int tempId = -1;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("id", s.id), v("name", s.name), v("tempId", s.tempId);
    }
};

} // namespace oralnest
