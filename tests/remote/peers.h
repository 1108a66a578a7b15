#pragma once

#include "platform/net/amf/amf_codec.h"
#include "support/net/held_reply.h"

#include <QHttpServer>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace oralnest::test {

/// What a peer answers to one request; a stalled request waits until the test releases it.
struct Answer {
    int status = 200;
    QByteArray body;
    bool stall = false;

    static Answer stalled() { return {.stall = true}; }
};

/// A peer on loopback that records each request and answers it as the test scripts it, at once or when
/// the test releases it.
template <class RequestT>
class ScriptedPeer {
public:
    using Request = RequestT;

    /// The base address of the service.
    QUrl base() const { return QUrl(QString("http://127.0.0.1:%1/").arg(port_)); }

    std::function<Answer(const Request&)> answer;
    std::vector<Request> requests;

    /// Answers the oldest stalled request whose client still waits; those that hung up are dropped.
    void release(const Answer& reply) {
        while (!stalled_.empty() && !stalled_.front().open())
            stalled_.pop_front();
        if (stalled_.empty())
            return;
        respond(stalled_.front().responder(), reply);
        stalled_.pop_front();
    }
    size_t stalledCount() const { return stalled_.size(); }

protected:
    explicit ScriptedPeer(QByteArray mime) : mime_(std::move(mime)) {}

    /// Records the request and answers it, or keeps it waiting.
    void take(Request request, QHttpServerResponder&& responder) {
        requests.push_back(request);
        const Answer reply = answer(request);
        if (reply.stall)
            stalled_.emplace_back(std::move(responder));
        else
            respond(responder, reply);
    }
    void listen();

    QHttpServer server_;

private:
    void respond(QHttpServerResponder& responder, const Answer& reply) {
        responder.write(reply.body, mime_, QHttpServerResponder::StatusCode(reply.status));
    }

    QByteArray mime_;
    quint16 port_ = 0;
    std::deque<HeldReply> stalled_;
};

struct GatewayRequest {
    QString service;
    AmfValue argument;
};

/// A remoting gateway. By default every call gets {err_no: 0, err_msg: "", results: {service}}.
class GatewayPeer : public ScriptedPeer<GatewayRequest> {
public:
    GatewayPeer();

    /// A reply envelope with this result, or this fault, for the call answered at "/1".
    static Answer result(const AmfValue& reply);
    static Answer fault(const QString& code, const QString& description);
};

struct JsonRequest {
    QString path;
    QString appid;
    QString cmd;
    QString params;
    bool hasAppid = false;
};

/// The JSON service: records each command's form.
class JsonPeer : public ScriptedPeer<JsonRequest> {
public:
    JsonPeer();
};

/// A peer that breaks off its answer to the first `failures` requests, then answers each with `body` as JSON.
class DroppingPeer {
public:
    DroppingPeer(int failures, QByteArray body);
    QUrl base() const;
    int connections() const { return connections_; }

private:
    QTcpServer server_;
    int failures_;
    QByteArray body_;
    int connections_ = 0;
};

} // namespace oralnest::test
