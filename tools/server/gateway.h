#pragma once

#include "accounts.h"
#include "handlers.h"
#include "learning_records.h"
#include "packages.h"

#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace oralnest::server {

/// What a gateway service answers: `err_no` 0 on success, else a Chinese `err_msg`.
struct GatewayReply {
    enum Error {
        NONE = 0,
        REFUSED = int(Failure::REFUSED),
        BAD_REQUEST = int(Failure::BAD_REQUEST),
        SERVER_FAULT = int(Failure::SERVER_FAULT),
        UNKNOWN_SERVICE = int(Failure::UNKNOWN)
    };
    int errNo = NONE;
    QString errMsg;
    QVariantMap results;

    QVariantMap toMap() const;
};

/// The "Student." services of the remoting gateway, over decoded values; the envelope is the caller's.
class Gateway {
public:
    /// `packageUrl` gives the full address of a package file on this server.
    Gateway(Accounts& accounts, LearningRecords& records, const Packages& packages,
            std::function<QUrl(const QString& file)> packageUrl);

    GatewayReply call(const QString& service, const QVariantList& arguments);

private:
    Account member(const Fields& argument);

    GatewayReply login(const Fields& argument);
    GatewayReply registerPupil(const Fields& argument);
    GatewayReply getStudent(const Fields& argument);
    GatewayReply getVersion(const Fields& argument);
    GatewayReply synchronize(const Fields& argument);
    GatewayReply synchronizeUp(const Fields& argument);
    GatewayReply download(const Fields& argument);
    GatewayReply setClass(const Fields& argument);
    GatewayReply bindClass(const Fields& argument);
    GatewayReply setNickname(const Fields& argument);
    GatewayReply resetPassword(const Fields& argument);

    Accounts& accounts_;
    LearningRecords& records_;
    const Packages& packages_;
    std::function<QUrl(const QString&)> packageUrl_;
};

} // namespace oralnest::server
