#pragma once

#include "base/owner.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>

namespace oralnest {

/// The record of one call of the JSON service: what was sent, and what came back.
struct DVConnectVO {
    /// The number of the call, counted from 1 over the run.
    int id = 0;
    QString appid;
    QString sendCommand;
    /// True when a reply was decoded and carries no error text.
    bool returnResult = false;
    /// The reply's `err` as text, or the name of the transport's failure.
    QString returnError;
    int returnErrorNumber = 0;
    /// The reply's `type`; 2 for a transport failure.
    int returnErrorType = 0;
    QJsonObject sendParams;
    /// The decoded reply; the raw text after a format error; an empty object after an I/O error.
    QJsonValue returnParams = QJsonObject();

    static inline const QString IO_ERROR = QStringLiteral("system_io_error");
    static inline const QString FORMAT_ERROR = QStringLiteral("system_format_error");
    static constexpr int TRANSPORT_ERROR_TYPE = 2;
};

/// The client of the JSON service: posts a command as a form (`appid`, `cmd`, `params` as JSON text), tries
/// up to `ATTEMPTS` times when the connection fails, decodes the reply and hands the filled record to the
/// callback, exactly once unless the callback's owner has gone by then.
class DVConnect : public Owner {
public:
    using Callback = std::function<void(const DVConnectVO&)>;

    static constexpr int ATTEMPTS = 3;

    static DVConnect& getInstance();

    /// Posts `command` to `server` (the service's base followed by the command) and returns the call's
    /// number.
    int call(const QUrl& server, const QString& command, const Owner& owner, Callback generalCallback,
             const QJsonObject& params = {}, const QString& appid = {});

    /// How many calls wait for their completion.
    int pendingCalls() const { return int(requestList_.size()); }

private:
    DVConnect() = default;

    struct Pending {
        QUrl server;
        DVConnectVO vo;
        Lifetime owner;
        Callback callback;
        int attempts = 0;
    };

    void attempt(int id);
    void complete(int id, DVConnectVO vo);

    int currentKey_ = 0;
    std::map<int, Pending> requestList_;
};

} // namespace oralnest
