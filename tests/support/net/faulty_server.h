#pragma once

#include "support/waiting.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

class QTcpSocket;

namespace oralnest::test {

/// What the faulty server does to a request of a call that it has been told to spoil.
enum class Fault {
    /// Passes the request on and hands back the answer.
    None,
    /// Closes the connection once the request has arrived, without an answer.
    Drop,
    /// Keeps the connection open and never answers.
    Stall,
    /// Hands back the first half of the answer's body, with a length that matches it.
    Truncate,
    /// Answers 500 with a line of text.
    ServerError,
    /// A well-formed answer whose results are a text where a record or a list belongs.
    TextResults,
    /// A well-formed answer whose results are an empty list.
    EmptyResults,
    /// A well-formed answer whose whole body is null.
    NullBody,
};

const char* faultName(Fault fault);

/// A proxy on loopback in front of a real server, which spoils the requests of chosen calls. A call is the
/// gateway's service ("Student.login"), the JSON command ("get_school") or, for anything else, the path
/// ("/packages/"), matched as a prefix. Every other request goes to the server, and addresses of the server
/// in answers are turned into the proxy's own, so that what the app fetches next comes here too.
class FaultyServer {
public:
    explicit FaultyServer(const QUrl& upstream);
    ~FaultyServer();
    FaultyServer(const FaultyServer&) = delete;
    FaultyServer& operator=(const FaultyServer&) = delete;

    /// "http://127.0.0.1:PORT/".
    QUrl address() const;

    /// From now on every request of `call` meets `fault`; `Fault::None` heals it.
    void spoil(const QString& call, Fault fault);
    /// From now on each request, whatever its call, meets with a chance of `share` a fault drawn from
    /// `faults`, by a generator seeded with `seed`: the same requests meet the same faults on every run.
    void spoilAtRandom(quint64 seed, double share, std::vector<Fault> faults);
    /// Heals every call and closes the connections held open.
    void heal();
    /// How many connections a stall holds open now: the client closes one when it gives up its call.
    int held() const;
    /// How many requests of `call` were spoiled so far.
    int spoiled(const QString& call) const;
    /// Every call seen so far, in order, with the fault it met when it met one ("Student.login Drop").
    const QStringList& seen() const { return seen_; }

    /// The call that a request is: see the class comment.
    static QString callOf(const QByteArray& method, const QString& path, const QByteArray& body);

private:
    struct Request;
    struct Connection;

    void accept();
    void read(Connection& connection);
    void answer(Connection& connection, const Request& request);
    void forward(Connection& connection, const Request& request, Fault fault);
    Fault faultFor(const QString& call);
    QByteArray rewritten(const QByteArray& body, const QByteArray& contentType, Fault fault) const;
    void close(QTcpSocket* socket);

    QUrl upstream_;
    QTcpServer listener_;
    QNetworkAccessManager network_;
    std::map<QTcpSocket*, std::unique_ptr<Connection>> connections_;
    std::map<QString, Fault> faults_;
    std::map<QString, int> spoiled_;
    struct Random;
    std::unique_ptr<Random> random_;
    QStringList seen_;
};

} // namespace oralnest::test
