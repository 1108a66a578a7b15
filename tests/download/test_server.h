#pragma once

#include "support/net/held_reply.h"

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace oralnest::test {

/// An HTTP peer on loopback. Paths are served, refused, held open without an answer, or trickled byte by
/// byte. Whoever holds requests open keeps an ExpectedStall for them.
class TestServer {
public:
    TestServer();

    QString url(const QString& name) const;
    void serve(const QString& name, const QByteArray& body, int status = 200);
    /// Requests of the name wait until `release`.
    void hold(const QString& name);
    /// Answers every held request of the name with the body; gives how many there were.
    int release(const QString& name, const QByteArray& body = "done");
    /// Starts answering requests of the name with a declared length and sends one byte at a time.
    void trickle(const QString& name, int length);
    void trickleByte();
    /// Ends a trickled answer with the bytes not yet sent.
    void finishTrickle();

    int held(const QString& name) const;
    int hits(const QString& name) const;
    QStringList queries(const QString& name) const;

private:
    void answer(const QString& name, const QHttpServerRequest& request, QHttpServerResponder&& responder);

    struct Route {
        QByteArray body;
        int status = 200;
        bool hold = false;
        int trickleLength = 0;
    };

    QHttpServer server_;
    quint16 port_ = 0;
    std::map<QString, Route> routes_;
    std::map<QString, std::vector<HeldReply>> held_;
    std::map<QString, QStringList> queries_;
    std::unique_ptr<QHttpServerResponder> trickling_;
    int trickleLeft_ = 0;
};

} // namespace oralnest::test
