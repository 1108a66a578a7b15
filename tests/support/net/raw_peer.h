#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <map>
#include <optional>
#include <vector>

class QTcpSocket;

namespace oralnest::test {

/// An HTTP peer on loopback that answers with bytes written as they stand, so that it can send what a server
/// library never would: an answer cut after its status line or inside its body, or a body without end.
class RawPeer {
public:
    struct Answer {
        /// Written once the request has arrived: a status line, headers, perhaps a body.
        QByteArray bytes;
        /// Then filler, for as long as the client takes it, up to `ENDLESS_CAP` bytes, when the connection
        /// closes: a client that never stops reading ends its call rather than the machine's memory.
        bool endless = false;
        /// The filler goes as chunks of a chunked body.
        bool chunked = false;
        /// Then the connection stays open, without a further byte, until `finish`.
        bool hold = false;
    };

    /// Twice the largest bound of the app.
    static constexpr qint64 ENDLESS_CAP = qint64(512) << 20;

    RawPeer();
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    /// "http://127.0.0.1:PORT/path".
    QString url(const QString& path) const;
    /// Requests of the path get this answer; any other path is closed unanswered.
    void answer(const QString& path, Answer answer);
    /// Writes `rest` on every held connection, then closes it.
    void finish(const QByteArray& rest);

    /// Requests that have arrived.
    int requests() const { return requests_; }
    /// Connections still open: a client closes its own when it gives up a call.
    int open() const;
    /// Bytes written on all connections so far.
    qint64 written() const { return written_; }

    /// A status line and headers: the body's type, and its length when given; the connection closes after.
    static QByteArray head(int status, std::optional<qint64> contentLength,
                           const QByteArray& contentType = "application/octet-stream");

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray request;
        bool answered = false;
        bool endless = false;
        bool chunked = false;
        bool held = false;
        qint64 sent = 0;
    };

    void accept();
    void read(Connection& connection);
    void feed(Connection& connection);

    QTcpServer listener_;
    std::map<QString, Answer> answers_;
    std::vector<std::unique_ptr<Connection>> connections_;
    int requests_ = 0;
    qint64 written_ = 0;
};

} // namespace oralnest::test
