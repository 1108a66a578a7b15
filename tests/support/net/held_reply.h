#pragma once

#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

namespace oralnest::test {

/// A request that a test peer answers later, with its connection, which the client may close meanwhile.
class HeldReply {
public:
    explicit HeldReply(QHttpServerResponder&& responder)
        : connection_(responder.socket()), responder_(std::move(responder)) {}

    /// Whether the client still waits: writing to a closed connection would touch a socket that is gone.
    bool open() const { return connection_ && connection_->state() == QAbstractSocket::ConnectedState; }

    QHttpServerResponder& responder() { return responder_; }

private:
    QPointer<QTcpSocket> connection_; // taken before the responder is moved
    QHttpServerResponder responder_;
};

} // namespace oralnest::test
