/*
 * Reads and writes the workbook records and the chosen book and school, each method running one
 * SQL statement through DataManager. Result rows become models through firstModel or allModels,
 * and inserts other than the school's take their text and values from DataManager::getInsertSql.
 * Each call stands alone unless the caller opens a DataManager::Transaction around several of
 * them. A failed statement reaches the caller as a thrown ActionError, not as an empty result.
 */
#include "records/edition_data.h"

#include "records/queries.h"

namespace oralnest {

std::optional<QuestionInfo> QuestionData::getQuestion(int id) {
    return firstModel<QuestionInfo>(DataManager::execute("SELECT * FROM question WHERE id = ?", {id}));
}

qint64 QuestionData::insetQuestion(const QuestionInfo& info) {
    return DataManager::execute(DataManager::getInsertSql(info)).lastInsertId;
}

// The builder supplies the SET part with its values, and info.id is bound after them for the
// condition. A field equal to -1 is left out by the builder, so its column keeps the stored value,
// while 0 and "" are written.
qint64 QuestionData::updateQuestion(const QuestionInfo& info) {
    return updateWhere(DataManager::getUpdateSql(info), "id = ?", {info.id});
}

void QuestionData::deleteQuestion(int id) {
    DataManager::execute("DELETE FROM question WHERE id = ?", {id});
}

std::optional<PatyInfo> PatyData::getPaty(int id) {
    return firstModel<PatyInfo>(DataManager::execute("SELECT * FROM paty WHERE id = ?", {id}));
}

qint64 PatyData::insetPaty(const PatyInfo& info) {
    return DataManager::execute(DataManager::getInsertSql(info)).lastInsertId;
}

qint64 PatyData::updatePaty(const PatyInfo& info) {
    return updateWhere(DataManager::getUpdateSql(info), "id = ?", {info.id});
}

void PatyData::deletePaty(int id) {
    DataManager::execute("DELETE FROM paty WHERE id = ?", {id});
}

// Clears the whole unit, whatever the patyID of its rows; this is the same set that
// getRedoPatyList reads.
void RedoData::deleteRedo(int unitID) {
    DataManager::execute("DELETE FROM redo WHERE unitID = ?", {unitID});
}

std::vector<RedoInfo> RedoData::getRedoList(int patyID) {
    return allModels<RedoInfo>(DataManager::execute("SELECT * FROM redo WHERE patyID = ?", {patyID}));
}

std::vector<RedoInfo> RedoData::getRedoPatyList(int unitID) {
    return allModels<RedoInfo>(DataManager::execute("SELECT * FROM redo WHERE unitID = ?", {unitID}));
}

std::vector<RedoInfo> RedoData::getRedoQuestionList(int questionID) {
    return allModels<RedoInfo>(DataManager::execute("SELECT * FROM redo WHERE questionID = ?", {questionID}));
}

qint64 RedoData::insetRedo(const RedoInfo& info) {
    return DataManager::execute(DataManager::getInsertSql(info)).lastInsertId;
}

std::optional<UnitPatyInfo> UnitPatyData::getUnitPatyList(int unitID) {
    return firstModel<UnitPatyInfo>(
        DataManager::execute("SELECT * FROM unitPaty WHERE unitID = ?", {unitID}));
}

qint64 UnitPatyData::insetUnitPaty(const UnitPatyInfo& info) {
    return DataManager::execute(DataManager::getInsertSql(info)).lastInsertId;
}

std::optional<UnitInfo> UnitInfoData::getUnitInfo(int id) {
    return firstModel<UnitInfo>(DataManager::execute("SELECT id, name FROM unitInfo WHERE id = ?", {id}));
}

std::optional<UnitInfo> UnitInfoData::getUnitInfoOld(int id) {
    const auto old = DataManager::executeOld("SELECT id, name FROM unitInfo WHERE id = ?", {id});
    // Having no old database and having one without this row both give nullopt; an old file that
    // fails to read throws OldDatabaseError instead.
    return old ? firstModel<UnitInfo>(*old) : std::nullopt;
}

qint64 UnitInfoData::insetUnitInfoData(const UnitInfo& info) {
    return DataManager::execute(DataManager::getInsertSql(info)).lastInsertId;
}

qint64 UnitInfoData::updateUnitInfoData(const UnitInfo& info) {
    return updateWhere(DataManager::getUpdateSql(info), "id = ?", {info.id});
}

std::optional<SchoolDataInfo> SchoolData::getSchool(int) {
    return firstModel<SchoolDataInfo>(DataManager::execute("SELECT id, name, tempId FROM school"));
}

std::optional<SchoolDataInfo> SchoolData::getSchoolOld() {
    const auto old = DataManager::executeOld("SELECT id, name, tempId FROM school");
    return old ? firstModel<SchoolDataInfo>(*old) : std::nullopt;
}

// getInsertSql would drop tempId when it is -1, so this statement names its three columns itself.
// An unset name is bound as an empty QVariant, which keeps it distinct from an empty string.
qint64 SchoolData::insetSchool(const SchoolDataInfo& info) {
    return DataManager::execute("INSERT INTO school (name, id, tempId) VALUES (?, ?, ?)",
                                {info.name ? QVariant(*info.name) : QVariant(), info.id, info.tempId})
        .lastInsertId;
}

// Changes the name alone and leaves tempId as stored. The result counts the changed rows, so 0
// means that no row has this id.
qint64 SchoolData::updateStudentSchoolName(const QString& schoolName, int id) {
    return DataManager::execute("UPDATE school SET name = ? WHERE id = ?", {schoolName, id}).changes;
}

} // namespace oralnest
