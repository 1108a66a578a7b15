/*
 * Answers the first request on each connection with bytes that a test has stored for its path,
 * without checking that they form valid HTTP. Once the head is in, read() looks the path up and
 * writes the bytes; the connection then closes, waits for finish(), or is kept supplied with
 * filler by feed(), which runs again whenever the socket has written something. Closed connections
 * stay in the list until the peer is destroyed, so open() has to ask the sockets.
 */
#include "support/net/raw_peer.h"

#include <QTcpSocket>
#include <QUrl>

namespace oralnest::test {
namespace {

/// Filler is written in pieces of this size while less than twice as much waits to go out, so that the peer
/// itself holds little however long the client reads.
constexpr qint64 PIECE = 64 * 1024;

} // namespace

RawPeer::RawPeer() {
    if (!listener_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the raw peer cannot listen");
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] { accept(); });
}

RawPeer::~RawPeer() {
    listener_.close();
    for (const auto& connection : std::exchange(connections_, {}))
        if (connection->socket) {
            QObject::disconnect(connection->socket, nullptr, nullptr, nullptr);
            connection->socket->abort();
            connection->socket->deleteLater();
        }
}

QString RawPeer::url(const QString& path) const {
    return QString("http://127.0.0.1:%1/%2").arg(listener_.serverPort()).arg(path);
}

void RawPeer::answer(const QString& path, Answer answer) {
    answers_[path] = std::move(answer);
}

void RawPeer::finish(const QByteArray& rest) {
    for (const auto& connection : connections_)
        if (connection->held && connection->socket) {
            // Cleared so that a later finish() passes this connection over.
            connection->held = false;
            connection->socket->write(rest);
            written_ += rest.size();
            connection->socket->disconnectFromHost();
        }
}

int RawPeer::open() const {
    return int(std::ranges::count_if(connections_, [](const auto& connection) {
        return connection->socket && connection->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

QByteArray RawPeer::head(int status, std::optional<qint64> contentLength, const QByteArray& contentType) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    if (contentLength)
        head += "Content-Length: " + QByteArray::number(*contentLength) + "\r\n";
    return head + "Connection: close\r\n\r\n";
}

void RawPeer::accept() {
    while (QTcpSocket* socket = listener_.nextPendingConnection()) {
        // Each connection is allocated on its own, so the references in the slots below survive
        // when the vector grows.
        connections_.push_back(std::make_unique<Connection>());
        Connection& connection = *connections_.back();
        connection.socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, [this, &connection] { read(connection); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, [this, &connection] { feed(connection); });
    }
}

void RawPeer::read(Connection& connection) {
    connection.request += connection.socket->readAll();
    const qsizetype end = connection.request.indexOf("\r\n\r\n");
    // A connection gets one answer, and what arrives after it is ignored. The head alone is
    // awaited, so a request's body does not delay the answer.
    if (connection.answered || end < 0)
        return;
    connection.answered = true;
    ++requests_;
    const QList<QByteArray> line = connection.request.left(connection.request.indexOf("\r\n")).split(' ');
    // Drops the query and the leading slash: GET /big?x=1 finds the answer stored as big, the same
    // form that url() takes.
    const QString path = QUrl(QString::fromUtf8(line.value(1))).path().mid(1);
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        connection.socket->disconnectFromHost();
        return;
    }
    const Answer& answer = found->second;
    connection.socket->write(answer.bytes);
    written_ += answer.bytes.size();
    connection.endless = answer.endless;
    connection.chunked = answer.chunked;
    connection.held = answer.hold;
    if (connection.endless)
        feed(connection);
    else if (!connection.held)
        connection.socket->disconnectFromHost();
}

void RawPeer::feed(Connection& connection) {
    if (!connection.endless || !connection.socket ||
        connection.socket->state() != QAbstractSocket::ConnectedState)
        return;
    // From an empty queue this writes two pieces and returns; bytesWritten calls it again once the
    // client has taken some.
    while (connection.socket->bytesToWrite() < 2 * PIECE) {
        // sent counts the filler with its chunk framing, but not the stored bytes: the cap is
        // reached after 8192 plain pieces or 8191 chunks of 65545 bytes. No closing zero chunk is
        // written, so a chunked body stays unfinished.
        if (connection.sent >= ENDLESS_CAP) {
            connection.endless = false;
            connection.socket->disconnectFromHost();
            return;
        }
        const QByteArray piece =
            connection.chunked ? QByteArray::number(PIECE, 16) + "\r\n" + QByteArray(PIECE, 'x') + "\r\n"
                               : QByteArray(PIECE, 'x');
        connection.socket->write(piece);
        connection.sent += piece.size();
        written_ += piece.size();
    }
}

} // namespace oralnest::test
