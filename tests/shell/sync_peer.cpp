/*
 * Plays the server for synchronisation tests: it answers gateway calls from a function that the
 * test can replace and serves packages from a map. Calls are recorded before they are answered,
 * and both routes can leave a request hanging by keeping its responder.
 */
#include "sync_peer.h"

#include "platform/net/amf/amf_codec.h"
#include "platform/system/settings.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace oralnest::test {

// Keeps the responder of a request that gets no answer, so the client is left waiting.
struct ScriptedPeer::Stalled {
    QHttpServerResponder responder;
    ExpectedStall stall;
};

ScriptedPeer::ScriptedPeer() {
    // Until a test sets its own function, each call succeeds with empty results.
    answer = [](const Call&) { return Answer{reply(0)}; };
    server_.route("/afm/gateway", QHttpServerRequest::Method::Post,
                  [this](const QHttpServerRequest& http, QHttpServerResponder&& responder) {
                      const auto packet = Amf::decodePacket(http.body());
                      Call call;
                      // A body that cannot be decoded still counts as a call, with an empty
                      // service. Of several messages only the first is read.
                      if (packet && !packet.value->messages.empty()) {
                          call.service = packet.value->messages[0].targetUri;
                          call.argument = packet.value->messages[0].body[0];
                      }
                      calls.push_back(call);
                      const Answer scripted = answer(call);
                      // No reply means a stall; the call is in `calls` all the same.
                      if (!scripted.reply) {
                          stalled_.push_back(std::make_unique<Stalled>(std::move(responder)));
                          return;
                      }
                      responder.write(Amf::encodePacket({3, {}, {AmfMessage::result(1, *scripted.reply)}}),
                                      Amf::CONTENT_TYPE);
                  });
    server_.route("/packages/<arg>",
                  [this](const QString& name, const QHttpServerRequest&, QHttpServerResponder&& responder) {
                      const auto file = packages.find(name);
                      if (file == packages.end())
                          return responder.write(QHttpServerResponder::StatusCode::NotFound);
                      if (file->second.stall) {
                          stalled_.push_back(std::make_unique<Stalled>(std::move(responder)));
                          return;
                      }
                      // The body goes out with the scripted status, so a package can also arrive
                      // as an error.
                      responder.write(file->second.body, "application/zip",
                                      QHttpServerResponder::StatusCode(file->second.status));
                  });
    // Port 0 asks for a free port; a 0 coming back means that listening failed.
    port_ = server_.listen(QHostAddress::LocalHost, 0);
    if (port_ == 0)
        throw std::runtime_error("the scripted peer cannot listen");
}

// Defined here, where `Stalled` is complete, as its owning pointers require.
ScriptedPeer::~ScriptedPeer() = default;

QUrl ScriptedPeer::base() const {
    return QUrl(QString("http://127.0.0.1:%1/").arg(port_));
}

void ScriptedPeer::use() const {
    Settings::setServer(base());
}

// Copies, in the order in which the calls arrived.
std::vector<ScriptedPeer::Call> ScriptedPeer::callsOf(const QString& service) const {
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.service == service)
            found.push_back(call);
    return found;
}

// Zero means success and carries no message; another number is sent with "refused".
AmfValue ScriptedPeer::reply(int errNo, const AmfValue& results) {
    return AmfObject{{"err_no", errNo}, {"err_msg", errNo == 0 ? "" : "refused"}, {"results", results}};
}

} // namespace oralnest::test
