/*
 * Translates between the school screens and the server: it builds the request objects from
 * SchoolInfo, turns each kind of reply into one common list, and stores the final choice in the
 * local database. The proxy remembers the command it sends, since that name decides how the reply
 * is read.
 */
#include "school/school_service.h"

#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"

#include <QJsonArray>

#include <algorithm>

namespace oralnest::school {
namespace {

// Fields that are absent or of another type become 0 or an empty string.
GetSchoolVO schoolOf(const QJsonObject& entry) {
    return {.id = entry.value("id").toInt(),
            .provinceId = entry.value("provinceId").toInt(),
            .cityId = entry.value("cityId").toInt(),
            .countyId = entry.value("countyId").toInt(),
            .name = entry.value("name").toString()};
}

// Numbers and booleans do not count as empty, so neither 0 nor false ends a list.
bool isEmptyEntry(const QJsonValue& entry) {
    if (entry.isUndefined() || entry.isNull())
        return true;
    if (entry.isObject())
        return entry.toObject().isEmpty();
    if (entry.isArray())
        return entry.toArray().isEmpty();
    if (entry.isString())
        return entry.toString().isEmpty();
    return false;
}

// Searches and area requests share this shape; a search leaves the area ids at 0, an area request
// leaves the name empty.
QJsonObject query(int provinceId, int cityId, int countyId, const QString& name, int page) {
    return {{"id", 0},
            {"provinceId", provinceId},
            {"cityId", cityId},
            {"countyId", countyId},
            {"name", name},
            {"page", page},
            {"type", SchoolInfo::type}};
}

} // namespace

bool SchoolService::isCentral(int provinceId) {
    return std::ranges::find(centralCity, provinceId) != centralCity.end();
}

QJsonObject SchoolService::searchQuery(const QString& name) {
    return query(0, 0, 0, name, SchoolInfo::page);
}

QJsonObject SchoolService::areaQuery() {
    return query(SchoolInfo::provinceId, SchoolInfo::cityId, SchoolInfo::countyId, {}, 0);
}

// The area comes from SchoolInfo and not from the school passed in, so the caller must set it
// first. "id" is the student, "schoolId" the school.
QJsonObject SchoolService::choiceQuery(const GetSchoolVO& school) {
    return {{"schoolId", school.id},
            {"applicationId", SchoolInfo::applicationId},
            {"type", SchoolInfo::type},
            {"id", StateManager::studentId},
            {"provinceId", SchoolInfo::provinceId},
            {"cityId", SchoolInfo::cityId},
            {"countyId", SchoolInfo::countyId},
            {"schoolName", school.name}};
}

// A search reply is an object with its entries under "values"; the other two are plain arrays.
// JSON of the wrong kind converts to an empty one, so it gives an empty list, as does an unknown
// command.
SchoolList SchoolService::parse(const QString& command, const QJsonValue& message) {
    SchoolList schools;
    if (command == SeverInterfaceName::GET_SCHOOL_AUTO) {
        const QJsonObject reply = message.toObject();
        for (const QJsonValue& entry : reply.value("values").toArray()) {
            // The first empty entry ends the list: [A, {}, B] gives A alone.
            if (isEmptyEntry(entry))
                break;
            // Stored only once an entry is read, so a reply without any keeps the former page.
            SchoolInfo::page = reply.value("page").toInt();
            schools.push_back(schoolOf(entry.toObject()));
        }
    } else if (command == SeverInterfaceName::GET_SCHOOL) {
        for (const QJsonValue& entry : message.toArray())
            schools.push_back(schoolOf(entry.toObject()));
    } else if (command == SeverInterfaceName::NEW_SCHOOL_USER) {
        for (const QJsonValue& entry : message.toArray())
            schools.push_back({.id = entry.toObject().value("tempId").toInt()});
    }
    return schools;
}

void SchoolService::recordChoice(const SchoolList& reply) {
    // An empty reply gives -1 for a newly inserted row and leaves SchoolInfo::tempId as it was.
    const int tempId = reply.empty() ? -1 : reply.front().id;
    if (!reply.empty())
        SchoolInfo::tempId = tempId;
    DataManager::Transaction transaction;
    if (SchoolData::getSchool())
        SchoolData::updateStudentSchoolName(SchoolInfo::schoolName, 1);
    else
        SchoolData::insetSchool({.id = 1, .name = SchoolInfo::schoolName, .tempId = tempId});
    if (StudentData::hasStudent())
        StudentData::updateStudentSchoolName(SchoolInfo::schoolName);
    // Comes after both writes, so that the school and the student's school name are stored
    // together.
    transaction.commit();
}

void SchoolProxyBase::send(const QJsonObject& obj, const QString& funcname) {
    // Set before the call, because the reply handler and the screen's callBack() both read it. A
    // reply that accept() turns down is not announced.
    command_ = funcname;
    call(
        funcname,
        [this](const DVConnectVO& vo) {
            const std::optional<CoreVO> reply = accept(vo);
            if (reply)
                announce(SchoolService::parse(command_, reply->return_message));
        },
        obj);
}

} // namespace oralnest::school
