#pragma once

#include "platform/net/amf/amf_codec.h"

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

/// A remoting gateway on loopback that records each call and answers as the test scripts it.
class GatewayPeer {
public:
    struct Request {
        QString service;
        AmfValue argument;
    };

    GatewayPeer();

    /// The base address of both services.
    QUrl base() const;

    /// A reply envelope with this result, or this fault, for the call answered at "/1".
    static Answer result(const AmfValue& reply);
    static Answer fault(const QString& code, const QString& description);

    /// By default every call gets {err_no: 0, err_msg: "", results: {service}}.
    std::function<Answer(const Request&)> answer;
    std::vector<Request> requests;

    /// Answers the oldest stalled request.
    void release(const Answer& answer);
    size_t stalledCount() const { return stalled_.size(); }

private:
    QHttpServer server_;
    quint16 port_ = 0;
    std::deque<QHttpServerResponder> stalled_;
};

/// The JSON service on loopback: records each command's form and answers as the test scripts it.
class JsonPeer {
public:
    struct Request {
        QString path;
        QString appid;
        QString cmd;
        QString params;
        bool hasAppid = false;
    };

    JsonPeer();
    QUrl base() const;

    std::function<Answer(const Request&)> answer;
    std::vector<Request> requests;

    void release(const Answer& answer);
    size_t stalledCount() const { return stalled_.size(); }

private:
    QHttpServer server_;
    quint16 port_ = 0;
    std::deque<QHttpServerResponder> stalled_;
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
