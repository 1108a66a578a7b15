#pragma once

#include <QAbstractHttpServer>
#include <QDir>
#include <QUrl>

#include <memory>

class QHttpServerResponder;

namespace oralnest::server {

class Accounts;
class Connections;
class Gateway;
class JsonService;
class LearningRecords;
class Packages;
class Schools;
class Store;

/// Where the server keeps its database, and where it finds what it hands out.
struct ServerFolders {
    /// The writable folder of the database.
    QDir data;
    /// Read only: area.csv, catalogue.json, packages/ and pages/.
    QDir share;

    /// The share folder of an installed build: ../share/oralnest-server beside the program.
    static QDir installedShare();
};

/// The app's peer on this machine: the remoting gateway, the JSON commands, the unit packages and the web
/// pages, on loopback only. The protocol names a pupil by member id alone, so anyone who can reach the port
/// can act for any pupil; that is why it never listens beyond 127.0.0.1. What one request may cost it is
/// bounded by `limits`.
class LocalServer final : public QAbstractHttpServer {
public:
    explicit LocalServer(const ServerFolders& folders, QObject* parent = nullptr);
    ~LocalServer() override;

    /// Listens on 127.0.0.1; port 0 picks a free one. False when the port cannot be had.
    bool start(quint16 port = 0);
    /// "http://127.0.0.1:PORT/" once started.
    QUrl address() const { return address_; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void answerGateway(const QHttpServerRequest& request, QHttpServerResponder& responder);
    void answerCommand(const QString& command, const QHttpServerRequest& request,
                       QHttpServerResponder& responder);
    /// A folder of the share folder whose files are served, and what they must be.
    struct ServedFolder {
        const char* name;
        const char* suffix;
        const char* mimeType;
    };
    void answerFile(const ServedFolder& folder, const QString& name, QHttpServerResponder& responder);
    QUrl packageUrl(const QString& file) const;

    ServerFolders folders_;
    QUrl address_;
    /// The listening socket, owned as a child once started.
    Connections* connections_ = nullptr;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<Schools> schools_;
    std::unique_ptr<LearningRecords> records_;
    std::unique_ptr<Packages> packages_;
    std::unique_ptr<Gateway> gateway_;
    std::unique_ptr<JsonService> json_;
};

} // namespace oralnest::server
