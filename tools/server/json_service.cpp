#include "json_service.h"

#include "base/log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace oralnest::server {
namespace {

constexpr const char* REFUSED = "1";
constexpr const char* BAD_REQUEST = "2";
constexpr const char* SERVER_FAULT = "3";
constexpr const char* UNKNOWN_COMMAND = "4";
/// More pages than any search needs; keeps the offset arithmetic far from overflow.
constexpr qint64 LAST_PAGE = 10000;

JsonReply refused(const char* number, const QString& message) {
    return {.returnNo = number, .returnMessage = message};
}

QVariantMap schoolEntry(const School& school) {
    return {{"id", school.id},
            {"name", school.name},
            {"cityId", school.cityId},
            {"provinceId", school.provinceId},
            {"countyId", school.countyId}};
}

QVariantList schoolEntries(const std::vector<School>& schools) {
    QVariantList entries;
    for (const School& school : schools)
        entries.append(schoolEntry(school));
    return entries;
}

} // namespace

QByteArray JsonReply::toJson() const {
    const QJsonObject object{{"return_no", returnNo},
                             {"return_message", QJsonValue::fromVariant(returnMessage)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

JsonService::JsonService(Accounts& accounts, Schools& schools, const Packages& packages,
                         std::function<QUrl(const QString& file)> packageUrl)
    : accounts_(accounts), schools_(schools), packages_(packages), packageUrl_(std::move(packageUrl)) {}

JsonReply JsonService::call(const QString& command, const QByteArray& params) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(params.isEmpty() ? "{}" : params, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused(BAD_REQUEST, QStringLiteral("参数不是有效的JSON对象"));
    try {
        return dispatch(command, Fields(document.object().toVariantMap()));
    } catch (const BadRequest& bad) {
        return refused(BAD_REQUEST, bad.message());
    } catch (const std::exception& fault) {
        warn(QStringLiteral("%1 failed: %2").arg(command, QString::fromStdString(fault.what())));
        return refused(SERVER_FAULT, QStringLiteral("服务器出错了，请稍后再试"));
    }
}

JsonReply JsonService::dispatch(const QString& command, const Fields& params) {
    using Handler = JsonReply (JsonService::*)(const Fields&);
    static const std::map<QString, Handler> handlers = {
        {"get_school_auto", &JsonService::getSchoolAuto},
        {"get_school", &JsonService::getSchool},
        {"set_school_info", &JsonService::setSchoolInfo},
        {"set_bookid", &JsonService::setBookId},
        {"download", &JsonService::download},
    };
    const auto handler = handlers.find(command);
    if (handler == handlers.end())
        return refused(UNKNOWN_COMMAND, QStringLiteral("没有这个命令"));
    return (this->*handler->second)(params);
}

JsonReply JsonService::getSchoolAuto(const Fields& params) {
    const qint64 page = std::clamp<qint64>(params.integerOr("page", 0), 0, LAST_PAGE);
    const SchoolPage found = schools_.search(params.textOr("name", {}), int(page));
    return {.returnMessage = QVariantMap{{"page", found.page}, {"values", schoolEntries(found.schools)}}};
}

JsonReply JsonService::getSchool(const Fields& params) {
    return {.returnMessage = schoolEntries(schools_.inArea(
                params.integer("provinceId"), params.integer("cityId"), params.integerOr("countyId", 0)))};
}

JsonReply JsonService::setSchoolInfo(const Fields& params) {
    const auto school = schools_.find(params.integer("schoolId"));
    if (!school)
        return refused(REFUSED, QStringLiteral("没有这所学校"));
    // The school's own name and area are stored, whatever the form sent beside its id.
    const auto outcome = accounts_.setSchool(params.integer("id"), school->id, school->name,
                                             school->provinceId, school->cityId, school->countyId);
    if (!outcome.value)
        return refused(REFUSED, outcome.refusal);
    return {.returnMessage = QVariantList{QVariantMap{{"tempId", school->id}}}};
}

JsonReply JsonService::setBookId(const Fields& params) {
    const auto outcome =
        accounts_.setBook(params.integer("id"), params.integer("bookId"), params.integerOr("curriculumId", 0),
                          params.textOr("bookName", {}));
    if (!outcome.value)
        return refused(REFUSED, outcome.refusal);
    return {.returnMessage = QVariantList{}};
}

JsonReply JsonService::download(const Fields& params) {
    const auto package = packages_.workbook(params.integer("id"), params.integerOr("bookId", 0));
    if (!package)
        return refused(REFUSED, QStringLiteral("没有找到这个单元的练习包"));
    return {.returnMessage = QVariantList{QVariantMap{{"url", packageUrl_(package->file).toString()}}}};
}

} // namespace oralnest::server
