#pragma once

#include "base/clock.h"
#include "base/owner.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace oralnest {

struct HttpRequest {
    /// What a reply may bring unless a call says otherwise. The largest answers are synchronisation replies
    /// with a pupil's learning records, well under a megabyte for years of daily practice.
    static constexpr qint64 MAX_REPLY_BYTES = 32 << 20;

    QUrl url;
    QByteArray method = "GET";
    QByteArray body;
    QByteArray contentType;
    /// The call fails when nothing arrives for this long, measured on the app's Clock.
    Millis idleTimeout = 30s;
    /// The call fails as soon as the reply announces or brings a body longer than this.
    qint64 maxBytes = MAX_REPLY_BYTES;
    /// When set, the body goes into this file as it arrives, rather than into memory; the file is removed
    /// again when the call fails or is cancelled.
    QString saveTo;
};

struct HttpResponse {
    /// The HTTP status, or 0 when no answer came.
    int status = 0;
    /// Empty when the body went into a file.
    QByteArray body;
    /// Empty when the server answered with a 2xx status and the whole body that it announced; else what went
    /// wrong, for the log. A connection that ends before the body's announced end is an error.
    QString error;
    bool timedOut = false;

    bool ok() const { return error.isEmpty(); }
};

/// A handle on a call in flight. Dropping it leaves the call running; `cancel` ends it without a callback.
class HttpCall {
public:
    HttpCall() = default;
    void cancel() const;
    bool running() const;

    struct State;

private:
    friend class Http;
    explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

/// The HTTP and HTTPS client: certificates are verified, redirects followed only to equally safe addresses,
/// and replies read as they arrive, never past their bound. `done` runs once, on the UI thread, unless the
/// owner has gone or the call was cancelled first.
class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static HttpCall send(HttpRequest request, const Owner& owner, Done done, Progress progress = {});
    static HttpCall get(const QUrl& url, const Owner& owner, Done done, Progress progress = {});
    /// A form POST (application/x-www-form-urlencoded) of the fields, in order.
    static HttpCall postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                             const Owner& owner, Done done);

    /// Ends every call in flight and the connections behind them, as the app ends.
    static void closeAll();

    /// Encodes fields as a form body; a blank becomes "+", as browsers send it.
    static QByteArray formBody(const QList<QPair<QString, QString>>& fields);
};

} // namespace oralnest
