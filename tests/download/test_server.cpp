/*
 * Answers loopback HTTP requests from a table of routes keyed by name, which the test fills and
 * may change between requests. Both URL patterns lead to one dispatcher, which logs the query and
 * then replies at once, parks the responder or begins a slow body. Parked and slow replies outlive
 * the handler in members, and later calls from the test carry them on.
 */
#include "test_server.h"

#include <QHttpServerRequest>
#include <QUrlQuery>

namespace oralnest::test {

TestServer::TestServer() {
    // The folder stays part of the name, so a route for such a path is registered as
    // "Resource/a.zip", the same string that url takes.
    server_.route("/Resource/<arg>", [this](const QString& name, const QHttpServerRequest& request,
                                            QHttpServerResponder&& responder) {
        answer("Resource/" + name, request, std::move(responder));
    });
    server_.route("/<arg>",
                  [this](const QString& name, const QHttpServerRequest& request,
                         QHttpServerResponder&& responder) { answer(name, request, std::move(responder)); });
    // No port is asked for, so the system picks a free one, and several servers can run side by
    // side.
    port_ = server_.listen(QHostAddress::LocalHost);
}

void TestServer::answer(const QString& name, const QHttpServerRequest& request,
                        QHttpServerResponder&& responder) {
    {
        // Logged before the lookup, so refused requests count as hits too, and a request without a
        // query adds an empty string.
        queries_[name].append(request.url().query());
        const auto route = routes_.find(name);
        if (route == routes_.end()) {
            responder.write(QHttpServerResponder::StatusCode::NotFound);
        } else if (route->second.hold) {
            held_[name].emplace_back(std::move(responder));
        } else if (route->second.trickleLength > 0) {
            trickling_ = std::make_unique<QHttpServerResponder>(std::move(responder));
            trickleLeft_ = route->second.trickleLength;
            trickling_->writeStatusLine();
            trickling_->writeHeader("Content-Type", "application/octet-stream");
            // The whole length is declared before any body byte, so the client keeps waiting until
            // that many have come.
            trickling_->writeHeader("Content-Length", QByteArray::number(trickleLeft_));
        } else {
            responder.write(route->second.body, "application/octet-stream",
                            QHttpServerResponder::StatusCode(route->second.status));
        }
    }
}

QString TestServer::url(const QString& name) const {
    return QString("http://127.0.0.1:%1/%2").arg(port_).arg(name);
}

void TestServer::serve(const QString& name, const QByteArray& body, int status) {
    routes_[name] = {body, status};
}

void TestServer::hold(const QString& name) {
    routes_[name] = {.hold = true};
}

int TestServer::release(const QString& name, const QByteArray& body) {
    int released = 0;
    // The list is emptied before answering, so no request is answered twice. Requests no longer
    // open are dropped and not counted.
    for (HeldReply& request : std::exchange(held_[name], {}))
        if (request.open()) {
            request.responder().write(body, "application/octet-stream");
            ++released;
        }
    return released;
}

void TestServer::trickle(const QString& name, int length) {
    routes_[name] = {.trickleLength = length};
}

void TestServer::trickleByte() {
    if (trickling_ && trickleLeft_ > 0) {
        trickling_->writeBody("x", 1);
        // After a length of 5 and two single bytes, 3 are left for finishTrickle to send.
        --trickleLeft_;
    }
}

void TestServer::finishTrickle() {
    if (trickling_)
        trickling_->writeBody(QByteArray(trickleLeft_, 'x'));
    trickleLeft_ = 0;
}

int TestServer::held(const QString& name) const {
    const auto found = held_.find(name);
    return found == held_.end() ? 0 : int(std::ranges::count_if(found->second, &HeldReply::open));
}

int TestServer::hits(const QString& name) const {
    const auto found = queries_.find(name);
    return found == queries_.end() ? 0 : static_cast<int>(found->second.size());
}

QStringList TestServer::queries(const QString& name) const {
    const auto found = queries_.find(name);
    return found == queries_.end() ? QStringList() : found->second;
}

} // namespace oralnest::test
