#pragma once

#include "accounts.h"
#include "fields.h"
#include "packages.h"
#include "schools.h"

#include <QUrl>
#include <QVariant>

#include <functional>

namespace oralnest::server {

/// What a JSON command answers: `return_no` "0" and its data, or another number and a Chinese text.
struct JsonReply {
    QString returnNo = "0";
    QVariant returnMessage;

    QByteArray toJson() const;
};

/// The commands under "/newpoint/": school choice, book choice and the workbook unit download.
class JsonService {
public:
    JsonService(Accounts& accounts, Schools& schools, const Packages& packages,
                std::function<QUrl(const QString& file)> packageUrl);

    /// `params` is the JSON text of the arguments, as the form sends it.
    JsonReply call(const QString& command, const QByteArray& params);

private:
    JsonReply getSchoolAuto(const Fields& params);
    JsonReply getSchool(const Fields& params);
    JsonReply setSchoolInfo(const Fields& params);
    JsonReply setBookId(const Fields& params);
    JsonReply download(const Fields& params);

    Accounts& accounts_;
    Schools& schools_;
    const Packages& packages_;
    std::function<QUrl(const QString&)> packageUrl_;
};

} // namespace oralnest::server
