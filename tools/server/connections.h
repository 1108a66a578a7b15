#pragma once

#include "base/clock.h"

#include <QTcpServer>

#include <unordered_map>

class QTcpSocket;

namespace oralnest::server {

/// The server's listening socket, which bounds what each connection may hold and how long: a request that
/// grows past `limits::LARGEST_REQUEST` is answered 413 and read no further, a connection on which no
/// request completes within `limits::IDLE_TIMEOUT` (on the Clock) is closed, and when
/// `limits::MOST_CONNECTIONS` are open a new one closes the one that has waited longest. The HTTP server
/// reads the requests from the connections it hands out, and reports each one it answered.
class Connections final : public QTcpServer {
public:
    explicit Connections(QObject* parent = nullptr);
    ~Connections() override;

    /// A request on `socket` has been read whole and answered: its byte count and its wait start again.
    void answered(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Open {
        /// Bytes of the request under way.
        qint64 received = 0;
        /// When the connection opened or last had a request answered.
        Millis since;
        /// Answered 413: what still comes is dropped.
        bool refused = false;
    };

    void arrived(QTcpSocket* socket);
    void refuse(QTcpSocket* socket, Open& open);
    void closeIdle();
    void armIdleCheck();
    void close(QTcpSocket* socket);

    std::unordered_map<QTcpSocket*, Open> open_;
    Timer idleCheck_;
};

} // namespace oralnest::server
