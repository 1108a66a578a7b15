#include "platform/net/http.h"

#include "base/action.h"
#include "base/background.h"

#include <QDeadlineTimer>
#include <QFile>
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
    qint64 maxBytes = 0;
    /// Bytes of the body taken from the reply so far.
    qint64 received = 0;
    QByteArray body;
    /// Where the body goes instead of `body`, opened with its first byte.
    QString saveTo;
    std::unique_ptr<QFile> file;
    /// What has arrived for the file and is not written yet.
    QByteArray unwritten;
    bool keepFile = false;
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
        file.reset();
        if (!saveTo.isEmpty() && !keepFile)
            QFile::remove(saveTo);
    }
};

namespace {

constexpr qint64 READ_AHEAD = 1 << 20;
/// A file is written in pieces of this size, however the network cut the body: the same body always meets
/// the disk in the same writes.
constexpr qsizetype FILE_PIECE = 256 * 1024;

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

/// Ends the call as failed, on a reason of our own.
void fail(const std::shared_ptr<HttpCall::State>& state, const QString& reason) {
    const int status =
        state->reply ? state->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    deliver(state, {.status = status, .error = reason});
}

/// Takes a piece of the body into memory or towards the file; with `last`, the file gets all that is left.
/// False when that ended the call.
bool take(const std::shared_ptr<HttpCall::State>& state, const QByteArray& piece, bool last = false) {
    state->received += piece.size();
    if (state->received > state->maxBytes) {
        fail(state, QString("the reply passes the %1 bytes allowed").arg(state->maxBytes));
        return false;
    }
    if (state->saveTo.isEmpty()) {
        state->body += piece;
        return true;
    }
    if (!state->file) {
        state->file = std::make_unique<QFile>(state->saveTo);
        if (!state->file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            fail(state, "cannot write " + state->saveTo);
            return false;
        }
    }
    state->unwritten += piece;
    qsizetype written = 0;
    while (state->unwritten.size() - written >= (last ? 1 : FILE_PIECE)) {
        const qsizetype size = std::min(FILE_PIECE, state->unwritten.size() - written);
        if (state->file->write(state->unwritten.constData() + written, size) != size) {
            fail(state, "cannot write " + state->saveTo + ": " + state->file->errorString());
            return false;
        }
        written += size;
    }
    state->unwritten.remove(0, written);
    return true;
}

/// A reply that announces more than its bound ends before its body is read.
void checkAnnouncedLength(const std::shared_ptr<HttpCall::State>& state, QNetworkReply& reply) {
    bool known = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > state->maxBytes)
        fail(state, QString("the reply announces %1 bytes, more than the %2 allowed")
                        .arg(length)
                        .arg(state->maxBytes));
}

void armIdleTimer(const std::shared_ptr<HttpCall::State>& state, Millis timeout) {
    state->idle.once(timeout, [weak = std::weak_ptr(state)] {
        if (const auto locked = weak.lock())
            deliver(locked, {.error = "no answer in time", .timedOut = true});
    });
}

/// The whole reply, once it has ended: its status, and whether the body came whole and was kept.
void complete(const std::shared_ptr<HttpCall::State>& state, QNetworkReply& reply) {
    if (!take(state, reply.readAll(), true))
        return;
    HttpResponse response;
    response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool known = false;
    const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (reply.error() != QNetworkReply::NoError)
        response.error = reply.errorString();
    else if (response.status < 200 || response.status >= 300)
        response.error = QString("HTTP status %1").arg(response.status);
    else if (known && announced != state->received)
        response.error =
            QString("the reply ended after %1 of its %2 bytes").arg(state->received).arg(announced);
    else if (state->file) {
        state->file->close();
        state->keepFile = state->file->error() == QFile::NoError;
        if (!state->keepFile)
            response.error = "cannot write " + state->saveTo;
    }
    response.body = std::move(state->body);
    deliver(state, response);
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
    state->maxBytes = request.maxBytes;
    state->saveTo = request.saveTo;

    QNetworkRequest networkRequest(request.url);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    // Bodies as they travel, so that their bound and their announced length are those of the bytes read.
    networkRequest.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = manager().sendCustomRequest(networkRequest, request.method, request.body);
    // The network thread reads ahead of us no further than this.
    reply->setReadBufferSize(READ_AHEAD);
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
    state->handlers.push_back(
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [weak = std::weak_ptr(state), reply] {
            if (const auto locked = weak.lock(); locked && !locked->finished)
                checkAnnouncedLength(locked, *reply);
        }));
    state->handlers.push_back(
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [weak = std::weak_ptr(state), reply] {
            if (const auto locked = weak.lock(); locked && !locked->finished)
                take(locked, reply->readAll());
        }));
    // The state lives as long as the reply: the connection holds it.
    state->handlers.push_back(QObject::connect(reply, &QNetworkReply::finished, reply,
                                               [state, reply] { complete(state, *reply); }));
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
