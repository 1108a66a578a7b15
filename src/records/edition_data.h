#pragma once

#include "records/edition_models.h"

#include <optional>
#include <vector>

// The workbook side of the pupil's data and the two small records of the pupil's choices. A list read gives
// an empty list when nothing matches.
namespace oralnest {

/// The stored answer of each workbook question.
class QuestionData {
public:
    static std::optional<QuestionInfo> getQuestion(int id);
    static qint64 insetQuestion(const QuestionInfo& info);
    /// Rewrites every field on the rows of info.id.
    static qint64 updateQuestion(const QuestionInfo& info);
    static void deleteQuestion(int id);
};

/// The score of each workbook exercise.
class PatyData {
public:
    static std::optional<PatyInfo> getPaty(int id);
    static qint64 insetPaty(const PatyInfo& info);
    static qint64 updatePaty(const PatyInfo& info);
    static void deletePaty(int id);
};

/// The questions shown on a workbook unit's result.
class RedoData {
public:
    static void deleteRedo(int unitID);
    static std::vector<RedoInfo> getRedoList(int patyID);
    static std::vector<RedoInfo> getRedoPatyList(int unitID);
    /// The rows of one question.
    static std::vector<RedoInfo> getRedoQuestionList(int questionID);
    static qint64 insetRedo(const RedoInfo& info);
};

/// The number of parts of each workbook unit.
class UnitPatyData {
public:
    /// The unit's first row, despite the name.
    static std::optional<UnitPatyInfo> getUnitPatyList(int unitID);
    static qint64 insetUnitPaty(const UnitPatyInfo& info);
};

/// Named rows; row ID holds the chosen book's name.
class UnitInfoData {
public:
    static constexpr int ID = 100;
    static std::optional<UnitInfo> getUnitInfo(int id);
    static std::optional<UnitInfo> getUnitInfoOld(int id);
    static qint64 insetUnitInfoData(const UnitInfo& info);
    static qint64 updateUnitInfoData(const UnitInfo& info);
};

/// The chosen school, at most one row (id 1).
class SchoolData {
public:
    /// The first row; the id does not narrow the read.
    static std::optional<SchoolDataInfo> getSchool(int id = 1);
    static std::optional<SchoolDataInfo> getSchoolOld();
    /// Inserts name, id and tempId as they are, tempId -1 included.
    static qint64 insetSchool(const SchoolDataInfo& info);
    static qint64 updateStudentSchoolName(const QString& schoolName, int id);
};

} // namespace oralnest
