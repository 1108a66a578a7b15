#include "platform/net/http.h"

#include "base/action.h"
#include "base/background.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <vector>

namespace oralnest {

struct HttpCall::State {
    QPointer<QNetworkReply> reply;
    Lifetime owner;
    Http::Done done;
    Http::Progress progress;
    Timer idle;
    std::unique_ptr<PendingWork> pending = std::make_unique<PendingWork>();
    /// Held while the request's body is still going out. Its going out restarts the idle time-out, so
    /// whoever drives virtual time waits for it, even when a peer leaves the answer out on purpose.
    std::unique_ptr<PendingWork> sending;
    /// Our own handlers of the reply's signals. Only these are cut: the reply's own connections to the
    /// network thread carry the abort, which closes the connection to the server.
    std::vector<QMetaObject::Connection> handlers;
    bool finished = false;

    void finish() {
        finished = true;
        idle.stop();
        pending.reset();
        sending.reset();
        for (const QMetaObject::Connection& handler : handlers)
            QObject::disconnect(handler);
        handlers.clear();
        if (reply) {
            reply->abort();
            reply->deleteLater();
        }
    }
};

namespace {

QPointer<QNetworkAccessManager>& managerSlot() {
    static QPointer<QNetworkAccessManager> slot;
    return slot;
}

QNetworkAccessManager& manager() {
    QPointer<QNetworkAccessManager>& slot = managerSlot();
    if (!slot) {
        slot = new QNetworkAccessManager(QCoreApplication::instance());
        slot->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        slot->setTransferTimeout(0); // the idle time-out runs on the app's Clock instead
    }
    return *slot;
}

void deliver(const std::shared_ptr<HttpCall::State>& state, const HttpResponse& response) {
    if (state->finished)
        return;
    Http::Done done = std::move(state->done);
    const bool wanted = state->owner.alive();
    state->finish();
    if (wanted && done)
        runAction([&] { done(response); });
}

void armIdleTimer(const std::shared_ptr<HttpCall::State>& state, Millis timeout) {
    state->idle.once(timeout, [weak = std::weak_ptr(state)] {
        if (const auto locked = weak.lock())
            deliver(locked, {.error = "no answer in time", .timedOut = true});
    });
}

HttpResponse responseOf(QNetworkReply& reply) {
    HttpResponse response;
    response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply.readAll();
    if (reply.error() != QNetworkReply::NoError)
        response.error = reply.errorString();
    else if (response.status < 200 || response.status >= 300)
        response.error = QString("HTTP status %1").arg(response.status);
    return response;
}

} // namespace

void HttpCall::cancel() const {
    if (state_ && !state_->finished) {
        state_->done = nullptr;
        state_->finish();
    }
}

bool HttpCall::running() const {
    return state_ && !state_->finished;
}

HttpCall Http::send(HttpRequest request, const Owner& owner, Done done, Progress progress) {
    auto state = std::make_shared<HttpCall::State>();
    state->owner = owner.lifetime();
    state->done = std::move(done);
    state->progress = std::move(progress);

    QNetworkRequest networkRequest(request.url);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    QNetworkReply* reply = manager().sendCustomRequest(networkRequest, request.method, request.body);
    state->reply = reply;
    if (!request.body.isEmpty())
        state->sending = std::make_unique<PendingWork>();

    const Millis timeout = request.idleTimeout;
    armIdleTimer(state, timeout);
    state->handlers.push_back(
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [weak = std::weak_ptr(state), timeout](qint64 received, qint64 total) {
                             const auto locked = weak.lock();
                             if (!locked || locked->finished)
                                 return;
                             armIdleTimer(locked, timeout);
                             if (locked->progress && locked->owner.alive())
                                 runAction([&] { locked->progress(received, total); });
                         }));
    state->handlers.push_back(
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [weak = std::weak_ptr(state), timeout](qint64 sent, qint64 total) {
                             const auto locked = weak.lock();
                             if (!locked || locked->finished)
                                 return;
                             armIdleTimer(locked, timeout);
                             if (sent >= total)
                                 locked->sending.reset();
                         }));
    // The state lives as long as the reply: the connection holds it.
    state->handlers.push_back(QObject::connect(reply, &QNetworkReply::finished, reply,
                                               [state, reply] { deliver(state, responseOf(*reply)); }));
    // A reply still open when the app ends goes with the manager; whatever its callbacks hold goes with it.
    state->handlers.push_back(QObject::connect(reply, &QObject::destroyed, [weak = std::weak_ptr(state)] {
        if (const auto locked = weak.lock()) {
            locked->finished = true;
            locked->done = nullptr;
            locked->progress = nullptr;
            locked->pending.reset();
            locked->sending.reset();
            locked->handlers.clear();
        }
    }));
    return HttpCall(state);
}

HttpCall Http::get(const QUrl& url, const Owner& owner, Done done, Progress progress) {
    return send({.url = url}, owner, std::move(done), std::move(progress));
}

HttpCall Http::postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, const Owner& owner,
                        Done done) {
    return send({.url = url,
                 .method = "POST",
                 .body = formBody(fields),
                 .contentType = "application/x-www-form-urlencoded"},
                owner, std::move(done));
}

void Http::closeAll() {
    delete managerSlot().data();
    // The manager's own worker thread finishes tearing its connections down while events are handled.
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QByteArray Http::formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name).replace("%20", "+") + '=' +
                QUrl::toPercentEncoding(value).replace("%20", "+");
    }
    return body;
}

} // namespace oralnest
