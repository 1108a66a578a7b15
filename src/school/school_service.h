#pragma once

#include "remote/proxy_base.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <vector>

namespace oralnest::school {

/// A school as the school service gives it, and the query of the two school searches.
struct GetSchoolVO {
    int id = 0;
    int provinceId = 0, cityId = 0, countyId = 0;
    QString name;
    int page = 0;
    int type = 0;

    bool operator==(const GetSchoolVO&) const = default;
};
using SchoolList = std::vector<GetSchoolVO>;

/// The school service's three commands: what they send and how their replies read.
struct SchoolService {
    /// The provinces whose cities have no district step.
    static inline const std::vector<int> centralCity{2, 3, 10, 23};
    static bool isCentral(int provinceId);

    /// "get_school_auto": schools by a part of their name, on the page of the last search.
    static QJsonObject searchQuery(const QString& name);
    /// "get_school": the schools of the area in `SchoolInfo`.
    static QJsonObject areaQuery();
    /// "set_school_info": the pupil's school, with the area in `SchoolInfo`.
    static QJsonObject choiceQuery(const GetSchoolVO& school);

    /// The schools (or, for "set_school_info", the temp ids as `id`) of a successful reply to `command`.
    /// A search reply is read up to its first empty entry and sets `SchoolInfo::page`.
    static SchoolList parse(const QString& command, const QJsonValue& message);

    /// Stores the choice that the server accepted: the school row (inserted as row 1 when there is none,
    /// else renamed) and the pupil row's school name, in one transaction.
    static void recordChoice(const SchoolList& reply);

    SchoolService() = delete;
};

/// The proxy that the three school screens share: it remembers the command in progress and hands the parsed
/// schools of a successful answer to its screen.
class SchoolProxyBase : public ProxyBase {
public:
    void send(const QJsonObject& obj, const QString& funcname = {}) override;
    const QString& command() const { return command_; }

private:
    QString command_;
};

class SchoolProxy : public SchoolProxyBase {};
class ChooseProxy : public SchoolProxyBase {};
class SchoolResultProxy : public SchoolProxyBase {};

/// The school screens' commands, which pass their calls to the proxy.
class SchoolCommandBase : public CommandBase {
public:
    const std::vector<int>& centralCity = SchoolService::centralCity;
};

class SchoolCommand : public SchoolCommandBase {};
class ChooseCommand : public SchoolCommandBase {};
class SchoolResultCommand : public SchoolCommandBase {};

} // namespace oralnest::school

Q_DECLARE_METATYPE(oralnest::school::SchoolList)
