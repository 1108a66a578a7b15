#pragma once

#include "platform/net/amf/amf_value.h"
#include "support/waiting.h"

#include <QHttpServer>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace oralnest::test {

/// A remoting gateway and a package folder on loopback that answer as the test scripts them, for the paths
/// that the local server never takes: refusals, silence, broken packages.
class ScriptedPeer {
public:
    struct Call {
        QString service;
        AmfValue argument;
    };
    /// What the gateway answers to a call: a reply, or nothing at all (the request stays open).
    struct Answer {
        std::optional<AmfValue> reply;
        static Answer silence() { return {}; }
    };

    ScriptedPeer();
    ~ScriptedPeer();

    QUrl base() const;
    /// Points the app's services at this peer.
    void use() const;

    /// By default every call gets {err_no: 0, err_msg: "", results: {}}.
    std::function<Answer(const Call&)> answer;
    std::vector<Call> calls;
    /// The calls of one service, in order.
    std::vector<Call> callsOf(const QString& service) const;

    /// Files under "/packages/": a name's body and status; a name without an entry gets 404.
    struct File {
        QByteArray body;
        int status = 200;
        /// The request stays open until the test ends.
        bool stall = false;
    };
    std::map<QString, File> packages;

    static AmfValue reply(int errNo, const AmfValue& results = AmfObject{});

private:
    QHttpServer server_;
    quint16 port_ = 0;
    struct Stalled;
    std::deque<std::unique_ptr<Stalled>> stalled_;
};

} // namespace oralnest::test
