/*
 * Serves JSON commands through the same `callHandler` as the gateway: the parameters are parsed
 * into `Fields`, the command picks a member function, and the result is written as a compact JSON
 * object. `return_message` changes shape with the outcome, from a list or map on success to a
 * plain text on failure. Handlers here return `refused` for a refusal instead of throwing, while
 * missing or mistyped fields still throw from `Fields`.
 */
#include "json_service.h"

#include "handlers.h"
#include "limits.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace oralnest::server {
namespace {

/// More pages than any search needs; keeps the offset arithmetic far from overflow.
constexpr qint64 LAST_PAGE = 10000;

// Serves both as the failure callback of `callHandler` and as the direct answer of a handler. The
// number is sent as text, so a refusal reads "1".
JsonReply refused(Failure failure, const QString& message) {
    return {.returnNo = QString::number(int(failure)), .returnMessage = message};
}

QVariantMap schoolEntry(const School& school) {
    return {{"id", school.id},
            {"name", school.name},
            {"cityId", school.cityId},
            {"provinceId", school.provinceId},
            {"countyId", school.countyId}};
}

// Without schools this is an empty list, so the client gets [] and not null.
QVariantList schoolEntries(const std::vector<School>& schools) {
    QVariantList entries;
    for (const School& school : schools)
        entries.append(schoolEntry(school));
    return entries;
}

} // namespace

QByteArray JsonReply::toJson() const {
    // `fromVariant` turns a list into a JSON array, a map into an object and a text into a string,
    // so one member can carry each shape.
    const QJsonObject object{{"return_no", returnNo},
                             {"return_message", QJsonValue::fromVariant(returnMessage)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

JsonService::JsonService(Accounts& accounts, Schools& schools, const Packages& packages,
                         std::function<QUrl(const QString& file)> packageUrl)
    : accounts_(accounts), schools_(schools), packages_(packages), packageUrl_(std::move(packageUrl)) {}

JsonReply JsonService::call(const QString& command, const QByteArray& params) {
    static const std::map<QString, JsonReply (JsonService::*)(const Fields&)> handlers = {
        {"get_school_auto", &JsonService::getSchoolAuto},
        {"get_school", &JsonService::getSchool},
        {"set_school_info", &JsonService::setSchoolInfo},
        {"set_bookid", &JsonService::setBookId},
        {"download", &JsonService::download},
    };
    const auto arguments = [&] {
        QJsonParseError error;
        // Empty parameters stand for an object without members, so a command whose fields are all
        // optional can be called without any.
        const QJsonDocument document = QJsonDocument::fromJson(params.isEmpty() ? "{}" : params, &error);
        // An array is valid JSON too, but `Fields` reads by name and needs an object.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw BadRequest(QStringLiteral("参数不是有效的JSON对象"));
        return Fields(document.object().toVariantMap());
    };
    return callHandler(*this, handlers, command, arguments, QStringLiteral("没有这个命令"), refused);
}

JsonReply JsonService::getSchoolAuto(const Fields& params) {
    // Clamped while still 64 bits wide, so the cast to int below cannot overflow: -3 becomes 0 and
    // 20000 becomes 10000.
    const qint64 page = std::clamp<qint64>(params.integerOr("page", 0), 0, LAST_PAGE);
    const SchoolPage found = schools_.search(params.textOr("name", {}), int(page));
    return {.returnMessage = QVariantMap{{"page", found.page}, {"values", schoolEntries(found.schools)}}};
}

JsonReply JsonService::getSchool(const Fields& params) {
    // Province and city are required; a missing county is passed on as 0.
    return {.returnMessage = schoolEntries(schools_.inArea(
                params.integer("provinceId"), params.integer("cityId"), params.integerOr("countyId", 0)))};
}

JsonReply JsonService::setSchoolInfo(const Fields& params) {
    // `schoolId` picks the school, while `id` below is the account that gets it.
    const auto school = schools_.find(params.integer("schoolId"));
    if (!school)
        return refused(Failure::REFUSED, QStringLiteral("没有这所学校"));
    // The school's own name and area are stored, whatever the form sent beside its id.
    const auto outcome = accounts_.setSchool(params.integer("id"), school->id, school->name,
                                             school->provinceId, school->cityId, school->countyId);
    if (!outcome.value)
        return refused(Failure::REFUSED, outcome.refusal);
    // A list with one map, even though there is only one result.
    return {.returnMessage = QVariantList{QVariantMap{{"tempId", school->id}}}};
}

JsonReply JsonService::setBookId(const Fields& params) {
    // Only a book of the catalogue, of its own curriculum: the next login hands the choice back to the app.
    const auto book = packages_.book(params.integer("bookId"));
    // `book` is tested first because the fallback reads from it. With a book of curriculum 3, a
    // request without `curriculumId` compares 3 with 3 and passes, while one that sends 4 is
    // refused.
    if (!book || params.integerOr("curriculumId", book->curriculumId) != book->curriculumId)
        return refused(Failure::REFUSED, QStringLiteral("没有这本书"));
    // A missing name falls back to the catalogue's, and the length check below covers either one.
    const QString name = params.textOr("bookName", book->name);
    if (name.size() > limits::LONGEST_BOOK_NAME)
        return refused(Failure::BAD_REQUEST, QStringLiteral("书名太长"));
    // The ids come from the catalogue entry; only the name may be the client's own.
    const auto outcome = accounts_.setBook(params.integer("id"), book->id, book->curriculumId, name);
    if (!outcome.value)
        return refused(Failure::REFUSED, outcome.refusal);
    return {.returnMessage = QVariantList{}};
}

JsonReply JsonService::download(const Fields& params) {
    // A missing `bookId` is passed on as 0, but `id` is required.
    const auto package = packages_.workbook(params.integer("id"), params.integerOr("bookId", 0));
    if (!package)
        return refused(Failure::REFUSED, QStringLiteral("没有找到这个单元的练习包"));
    // The address sits in a map inside a list, unlike the gateway's download, which answers with
    // the map alone.
    return {.returnMessage = QVariantList{QVariantMap{{"url", packageUrl_(package->file).toString()}}}};
}

} // namespace oralnest::server
