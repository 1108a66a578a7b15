/*
 * Runs the loopback servers the remote tests talk to. The gateway and JSON peers decode a POST
 * into a request record and pass it to take(), which stores it, asks the test's `answer` for a
 * reply and sends or holds that reply. DroppingPeer works on bare TCP sockets instead, because it
 * has to break off a response midway. Each server listens on a port chosen by the system, so
 * base() is meaningful once the constructor has finished.
 */
#include "peers.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrlQuery>

namespace oralnest::test {
namespace {

/// The fields of a form body; "+" is a blank in a form, which QUrlQuery does not know.
QUrlQuery formOf(QByteArray body) {
    // Blanks are restored before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
    // "a b%2Bc" and later "a b+c".
    return QUrlQuery(QString::fromUtf8(body.replace('+', ' ')));
}

// Port 0 asks the system for a free port. A returned 0 means failure and throws, so a test cannot
// go on with an address nobody serves.
quint16 listenOnLoopback(QAbstractHttpServer& server) {
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0)
        throw std::runtime_error("the test peer cannot listen");
    return port;
}

} // namespace

// This template member is defined outside the header, so it is instantiated just for the request
// types used in this file. A peer with another request type must call it from here or be
// instantiated here, or it will not link.
template <class RequestT>
void ScriptedPeer<RequestT>::listen() {
    port_ = listenOnLoopback(server_);
}

GatewayPeer::GatewayPeer() : ScriptedPeer(Amf::CONTENT_TYPE) {
    // The default reply echoes the service name, which lets a test tell whose reply it got.
    answer = [](const Request& request) {
        return result(
            AmfObject{{"err_no", 0}, {"err_msg", ""}, {"results", AmfObject{{"service", request.service}}}});
    };
    server_.route("/afm/gateway", QHttpServerRequest::Method::Post,
                  [this](const QHttpServerRequest& http, QHttpServerResponder&& responder) {
                      const auto packet = Amf::decodePacket(http.body());
                      Request request;
                      // A packet that cannot be decoded, or has no message, is still recorded with
                      // an empty service, so request counts include it.
                      if (packet && !packet.value->messages.empty()) {
                          request.service = packet.value->messages[0].targetUri;
                          request.argument = packet.value->messages[0].body[0];
                      }
                      take(std::move(request), std::move(responder));
                  });
    listen();
}

Answer GatewayPeer::result(const AmfValue& reply) {
    return {.body = Amf::encodePacket({3, {}, {AmfMessage::result(1, reply)}})};
}

Answer GatewayPeer::fault(const QString& code, const QString& description) {
    return {.body = Amf::encodePacket({3, {}, {AmfMessage::fault(1, code, description)}})};
}

JsonPeer::JsonPeer() : ScriptedPeer("application/json") {
    answer = [](const Request&) { return Answer{.body = R"({"return_no":"0","return_message":[]})"}; };
    server_.route(
        "/newpoint/<arg>", QHttpServerRequest::Method::Post,
        [this](const QString& command, const QHttpServerRequest& http, QHttpServerResponder&& responder) {
            const QUrlQuery form = formOf(http.body());
            // The values must follow the field order of JsonRequest. The first four are all
            // strings, so a swap would compile unnoticed.
            take({command, form.queryItemValue("appid", QUrl::FullyDecoded),
                  form.queryItemValue("cmd", QUrl::FullyDecoded),
                  form.queryItemValue("params", QUrl::FullyDecoded), form.hasQueryItem("appid")},
                 std::move(responder));
        });
    listen();
}

DroppingPeer::DroppingPeer(int failures, QByteArray body) : failures_(failures), body_(std::move(body)) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Settled once per connection, in order of arrival: with failures_ = 2, connections 1
            // and 2 are cut off and the third is answered.
            const bool drop = ++connections_ <= failures_;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, drop] {
                // Peeking leaves the bytes in the buffer, so a request that arrives in pieces is
                // examined from its start on each signal until it is complete.
                const QByteArray request = socket->peek(socket->bytesAvailable());
                const qsizetype end = request.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // Header names ignore case, hence the lowered copy. The 15 is the length of
                // "content-length:", so "Content-Length: 42" yields " 42", trimmed to 42.
                const qsizetype lengthAt = request.toLower().indexOf("content-length:");
                const qsizetype length =
                    lengthAt < 0
                        ? 0
                        : request.mid(lengthAt + 15, request.indexOf("\r\n", lengthAt) - lengthAt - 15)
                              .trimmed()
                              .toLongLong();
                // Complete means the headers, the 4 bytes of the blank line and the announced
                // body.
                if (request.size() < end + 4 + length)
                    return;
                // Empties the buffer so that a later signal does not find the same request and
                // answer it twice.
                socket->readAll();
                if (drop) {
                    // Cut off in the middle of the answer: a failure that the HTTP stack does not retry
                    // itself.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"return");
                    socket->disconnectFromHost();
                    return;
                }
                // Closing after each answer gives one request per connection, so connections()
                // equals the number of attempts.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " +
                              QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                socket->disconnectFromHost();
            });
        }
    });
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test peer cannot listen");
}

QUrl DroppingPeer::base() const {
    return QUrl(QString("http://127.0.0.1:%1/").arg(server_.serverPort()));
}

} // namespace oralnest::test
