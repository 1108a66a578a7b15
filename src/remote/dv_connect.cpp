/*
 * Sends commands to the JSON service and sees each call through to its one completion. The call
 * method numbers the call and stores it in requestList_, attempt posts it and posts it again after
 * a transport failure, and complete removes the entry, logs the outcome and runs the callback.
 * Between these steps only the number is passed on, so the entry must stay in requestList_ until
 * complete takes it out.
 */
#include "remote/dv_connect.h"

#include "base/action.h"
#include "platform/net/http.h"
#include "remote/debug_log.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace oralnest {
namespace {

/// The reply's error as text. An object or a list is written out as JSON, so that an error of another shape
/// than a text never reads as empty, which would make a refused call a success.
QString errorText(const QJsonValue& error) {
    // Only a missing, null or empty error counts as success. A number is turned into text too, so
    // an err of 0 gives "0" and marks the call as refused.
    if (error.isUndefined() || error.isNull())
        return {};
    if (error.isObject())
        return QString::fromUtf8(QJsonDocument(error.toObject()).toJson(QJsonDocument::Compact));
    if (error.isArray())
        return QString::fromUtf8(QJsonDocument(error.toArray()).toJson(QJsonDocument::Compact));
    return error.toVariant().toString();
}

/// The decoded reply, read as the service writes it.
void readReply(const QByteArray& body, DVConnectVO& vo) {
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(body, &problem);
    // A body that is not JSON counts as a transport failure, but it is not sent again: the retries
    // in attempt cover only requests without a good HTTP response.
    if (problem.error != QJsonParseError::NoError) {
        vo.returnResult = false;
        vo.returnError = DVConnectVO::FORMAT_ERROR;
        vo.returnErrorNumber = 0;
        vo.returnErrorType = DVConnectVO::TRANSPORT_ERROR_TYPE;
        vo.returnParams = QString::fromUtf8(body);
        return;
    }
    // For a reply that is a list, object() is empty, so no error is found and the call succeeds
    // with the list itself as its data.
    const QJsonObject reply = document.object();
    vo.returnError = errorText(reply["err"]);
    // Going through QVariant accepts both 12 and "12"; a missing or unreadable number gives 0.
    vo.returnErrorNumber = reply["err_num"].toVariant().toInt();
    vo.returnErrorType = reply["type"].toVariant().toInt();
    vo.returnResult = vo.returnError.isEmpty();
    vo.returnParams = document.isArray() ? QJsonValue(document.array()) : QJsonValue(reply);
}

} // namespace

DVConnect& DVConnect::getInstance() {
    static DVConnect instance;
    return instance;
}

int DVConnect::call(const QUrl& server, const QString& command, const Owner& owner, Callback generalCallback,
                    const QJsonObject& params, const QString& appid) {
    const int id = ++currentKey_;
    DVConnectVO vo;
    vo.id = id;
    vo.appid = appid;
    vo.sendCommand = command;
    vo.sendParams = params;
    QStringList lines = DebugLog::objectToStr(QJsonValue(params));
    DebugLog::getInstance().add(QString("command %1 %2").arg(command, lines.join(", ")));
    // The entry must exist before attempt runs, because attempt looks it up with at(). The owner's
    // lifetime is kept beside the callback for the check in complete.
    requestList_.emplace(id, Pending{server, std::move(vo), owner.lifetime(), std::move(generalCallback)});
    attempt(id);
    return id;
}

void DVConnect::attempt(int id) {
    Pending& pending = requestList_.at(id);
    ++pending.attempts;
    // Empty parameters are still sent as an empty object, so the form field holds valid JSON.
    const QString params =
        pending.vo.sendParams.isEmpty()
            ? QStringLiteral("{}")
            : QString::fromUtf8(QJsonDocument(pending.vo.sendParams).toJson(QJsonDocument::Compact));
    // The client names itself as the owner of the request, not the caller. The reply is thus still
    // handled and the entry removed when the caller has gone; complete decides whether the
    // callback may run.
    Http::postForm(pending.server,
                   {{"appid", pending.vo.appid}, {"cmd", pending.vo.sendCommand}, {"params", params}}, *this,
                   [this, id](const HttpResponse& response) {
                       Pending& pending = requestList_.at(id);
                       // No answer, or an HTTP error status, is a failed attempt.
                       if (!response.ok()) {
                           DebugLog::getInstance().add(QString("%1 attempt %2 failed: %3")
                                                           .arg(pending.vo.sendCommand)
                                                           .arg(pending.attempts)
                                                           .arg(response.error),
                                                       DebugLog::WARNING);
                           // The count was raised before posting, so with three attempts the
                           // failures numbered 1 and 2 post again at once and the third completes
                           // the call with an I/O error.
                           if (pending.attempts < ATTEMPTS)
                               return attempt(id);
                           // A copy, because complete moves the entry out of the map and erases it
                           // while the record is still needed.
                           DVConnectVO vo = pending.vo;
                           vo.returnResult = false;
                           vo.returnError = DVConnectVO::IO_ERROR;
                           vo.returnErrorNumber = 0;
                           vo.returnErrorType = DVConnectVO::TRANSPORT_ERROR_TYPE;
                           vo.returnParams = QJsonObject();
                           return complete(id, std::move(vo));
                       }
                       DVConnectVO vo = pending.vo;
                       readReply(response.body, vo);
                       complete(id, std::move(vo));
                   });
}

void DVConnect::complete(int id, DVConnectVO vo) {
    const auto found = requestList_.find(id);
    // The entry is taken out before the callback runs, so the callback can start new calls and
    // pendingCalls no longer counts this one.
    Pending pending = std::move(found->second);
    requestList_.erase(found);
    QStringList reply = DebugLog::objectToStr(vo.returnParams);
    // The raw text after a format error has no members to dump, so its first 200 characters are
    // logged instead.
    if (vo.returnParams.isString())
        reply = QStringList{vo.returnParams.toString().left(200)};
    DebugLog::getInstance().add(QString("result %1 %2 %3 %4 %5")
                                    .arg(vo.sendCommand)
                                    .arg(vo.returnResult ? "true" : "false")
                                    .arg(vo.returnError)
                                    .arg(vo.returnErrorNumber)
                                    .arg(reply.join(", ")),
                                vo.returnResult ? DebugLog::INFO : DebugLog::WARNING);
    // The owner may have gone while the call was under way; its callback could then reach into a
    // destroyed object.
    if (pending.owner.alive() && pending.callback)
        pending.callback(vo);
}

} // namespace oralnest
