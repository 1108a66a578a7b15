#include "connections.h"

#include "limits.h"

#include <QTcpSocket>

#include <algorithm>
#include <vector>

namespace oralnest::server {
namespace {

constexpr char TOO_LARGE[] = "HTTP/1.1 413 Payload Too Large\r\n"
                             "Content-Type: text/plain; charset=utf-8\r\n"
                             "Content-Length: 17\r\n"
                             "Connection: close\r\n"
                             "\r\n"
                             "request too large";

} // namespace

Connections::Connections(QObject* parent) : QTcpServer(parent) {}

Connections::~Connections() = default;

void Connections::incomingConnection(qintptr handle) {
    if (qsizetype(open_.size()) >= limits::MOST_CONNECTIONS) {
        const auto longest =
            std::ranges::min_element(open_, {}, [](const auto& entry) { return entry.second.since; });
        close(longest->first);
    }
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    open_[socket] = Open{.since = Clock::elapsed()};
    // Connected before the HTTP server's own reader, so that what arrives is counted before it is read.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { arrived(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { open_.erase(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { open_.erase(socket); });
    addPendingConnection(socket);
    if (!idleCheck_.running())
        armIdleCheck();
}

void Connections::answered(QTcpSocket* socket) {
    const auto found = open_.find(socket);
    if (found == open_.end())
        return;
    found->second.received = 0;
    found->second.since = Clock::elapsed();
}

void Connections::arrived(QTcpSocket* socket) {
    const auto found = open_.find(socket);
    if (found == open_.end())
        return;
    Open& open = found->second;
    if (open.refused) {
        // Read and dropped, so that the client can read its answer; a client that sends on regardless is
        // cut off.
        open.received += socket->skip(socket->bytesAvailable());
        if (open.received > 2 * limits::LARGEST_REQUEST)
            close(socket);
        return;
    }
    // The HTTP server reads everything that has arrived each time it is told of more, so what is available
    // now has just arrived.
    open.received += socket->bytesAvailable();
    if (open.received > limits::LARGEST_REQUEST)
        refuse(socket, open);
}

void Connections::refuse(QTcpSocket* socket, Open& open) {
    open.refused = true;
    // The HTTP server hears no more of this connection; it keeps what it read until the socket goes.
    disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { arrived(socket); });
    // The server reads a request inside a transaction, which keeps every byte until the request is whole.
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->skip(socket->bytesAvailable());
    socket->write(TOO_LARGE, qint64(sizeof(TOO_LARGE) - 1));
}

void Connections::closeIdle() {
    const Millis now = Clock::elapsed();
    std::vector<QTcpSocket*> idle;
    for (const auto& [socket, open] : open_)
        if (now - open.since >= limits::IDLE_TIMEOUT)
            idle.push_back(socket);
    for (QTcpSocket* socket : idle)
        close(socket);
    armIdleCheck();
}

void Connections::armIdleCheck() {
    if (open_.empty()) {
        idleCheck_.stop();
        return;
    }
    const Millis earliest = std::ranges::min_element(open_, {}, [](const auto& entry) {
                                return entry.second.since;
                            })->second.since;
    idleCheck_.once(std::max(earliest + limits::IDLE_TIMEOUT - Clock::elapsed(), 0ms),
                    [this] { closeIdle(); });
}

void Connections::close(QTcpSocket* socket) {
    open_.erase(socket);
    // At once, whatever is still unsent: a client that reads nothing must not hold the socket open.
    socket->abort();
    socket->deleteLater();
}

} // namespace oralnest::server
