/*
 * Answers the app's HTTP requests on the loopback address. The constructor builds the services
 * over one Store, and start opens the port and fixes the address that package links are made from.
 * From then on handleRequest picks the answering method by path and method: answerGateway decodes
 * an AMF envelope and runs its calls, answerCommand reads a form and runs one JSON command, and
 * answerFile hands out a file from the share folder. A fault thrown on the way ends as a 500
 * reply.
 */
#include "local_server.h"

#include "accounts.h"
#include "amf_values.h"
#include "base/log.h"
#include "connections.h"
#include "gateway.h"
#include "json_service.h"
#include "learning_records.h"
#include "limits.h"
#include "log_text.h"
#include "packages.h"
#include "platform/net/amf/amf_codec.h"
#include "schools.h"
#include "store.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace oralnest::server {
namespace {

using Status = QHttpServerResponder::StatusCode;

// The gateway path must match whole. The other three are prefixes whose closing slash matters:
// what follows it is taken as the command or file name, and "/packages" without it is not found.
const QString GATEWAY = QStringLiteral("/afm/gateway");
const QString COMMANDS = QStringLiteral("/newpoint/");
const QString PACKAGES = QStringLiteral("/packages/");
const QString PAGES = QStringLiteral("/pages/");
/// Packages are read whole into memory; the sample units are far smaller.
constexpr qint64 LARGEST_FILE = 256 * 1024 * 1024;

// A file that cannot be opened gives the same empty bytes as an empty file, so a caller that must
// tell them apart has to check first.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void answerText(QHttpServerResponder& responder, Status status, const QString& text) {
    responder.write(text.toUtf8(), "text/plain; charset=utf-8", status);
}

/// A form field's name or value as it travels: a "+" stands for a blank, as browsers send it.
QString formText(QByteArrayView encoded) {
    QByteArray text = encoded.toByteArray();
    // The plus signs must go before the percent decoding, or an encoded plus would turn into a
    // blank too: "a%2Bb+c" becomes "a+b c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

/// The first value of the named form field, or an empty text. The body is walked field by field and only the
/// named one is kept: a body of millions of empty fields read as a whole list took 40 times its size.
QString formField(QByteArrayView body, QStringView name) {
    // For "cmd=x&params=y", 14 bytes long, the fields start at 0 and 6; the next start, 15, lies
    // past the end and stops the walk. An empty body takes one pass with an empty field, which is
    // skipped.
    for (qsizetype start = 0; start <= body.size();) {
        qsizetype end = body.indexOf('&', start);
        if (end < 0)
            end = body.size();
        const QByteArrayView field = body.sliced(start, end - start);
        // Only the first "=" divides the field, so a value may hold more of them. A field with the
        // right name but no "=" ends the search with an empty text.
        const qsizetype equals = field.indexOf('=');
        const QByteArrayView key = equals < 0 ? field : field.first(equals);
        if (!key.isEmpty() && formText(key) == name)
            return equals < 0 ? QString() : formText(field.sliced(equals + 1));
        start = end + 1;
    }
    return {};
}

// The caller matches a reply to its call by the responseUri: a call with "/1" is answered at
// "/1/onResult" or "/1/onStatus". Only an unknown service takes the second way; other errors
// travel as a result and are told apart by the reply's own map.
AmfMessage answerTo(const AmfMessage& call, const GatewayReply& reply) {
    if (reply.errNo == GatewayReply::UNKNOWN_SERVICE)
        return {call.responseUri + "/onStatus", "null",
                AmfObject{{"level", "error"},
                          {"code", "Server.ResourceNotFound"},
                          {"description", reply.errMsg},
                          {"details", call.targetUri}}};
    return {call.responseUri + "/onResult", "null", toAmf(reply.toMap())};
}

} // namespace

QDir ServerFolders::installedShare() {
    return QDir(QCoreApplication::applicationDirPath() + "/../share/oralnest-server");
}

LocalServer::LocalServer(const ServerFolders& folders, QObject* parent)
    : QAbstractHttpServer(parent), folders_(folders) {
    // The store comes first because the other services work on its database. The members are
    // declared in this order too, so they are destroyed in reverse and the store goes last.
    store_ = std::make_unique<Store>(folders_.data);
    accounts_ = std::make_unique<Accounts>(store_->database());
    schools_ = std::make_unique<Schools>(store_->database());
    const QByteArray areas = readFile(folders_.share.filePath("area.csv"));
    if (areas.isEmpty())
        warn(QStringLiteral("no area.csv in %1: no sample schools").arg(folders_.share.path()));
    // Without area.csv the server still starts, and seed runs with no bytes.
    schools_->seed(areas);
    records_ = std::make_unique<LearningRecords>(store_->database(), *accounts_);
    packages_ = std::make_unique<Packages>(folders_.share.filePath("catalogue.json"));
    // The link is made at each call and not here, since the port is known only after start.
    auto url = [this](const QString& file) { return packageUrl(file); };
    gateway_ = std::make_unique<Gateway>(*accounts_, *records_, *packages_, url);
    json_ = std::make_unique<JsonService>(*accounts_, *schools_, *packages_, url);
}

// Defined here because the header only declares the service classes, and unique_ptr needs the
// whole types to delete them.
LocalServer::~LocalServer() = default;

bool LocalServer::start(quint16 port) {
    auto connections = std::make_unique<Connections>();
    // Until the port is had, the unique_ptr owns the socket, so a failed start frees it and leaves
    // address_ and connections_ as they were.
    if (!connections->listen(QHostAddress::LocalHost, port))
        return false;
    // The port is asked back from the socket because `port` may be 0.
    address_ = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(connections->serverPort()));
    connections_ = connections.release();
    bind(connections_); // which makes this server its parent
    return true;
}

QUrl LocalServer::packageUrl(const QString& file) const {
    // Dropping the leading slash makes the path relative to the address. The name is encoded so
    // that a blank, "#" or "?" stays part of it: "unit 1.zip" ends in "packages/unit%201.zip",
    // which handleRequest decodes again.
    return address_.resolved(QUrl(PACKAGES.mid(1) + QString::fromUtf8(QUrl::toPercentEncoding(file))));
}

bool LocalServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Read whole: the connection's count of bytes and its wait begin again for its next request.
    if (connections_)
        connections_->answered(socket);
    QHttpServerResponder responder = makeResponder(request, socket);
    // Fully decoded, so that the name checks in answerFile see the real characters: "%2F" arrives
    // there as "/".
    const QString path = request.url().path(QUrl::FullyDecoded);
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    try {
        // The order matters: a known path reaches the fifth branch only when its method did not
        // fit, and gets 405; what is left after that is 404.
        if (path == GATEWAY && post)
            answerGateway(request, responder);
        else if (path.startsWith(COMMANDS) && post)
            answerCommand(path.mid(COMMANDS.size()), request, responder);
        else if (path.startsWith(PACKAGES) && get)
            answerFile({"packages", ".zip", "application/zip"}, path.mid(PACKAGES.size()), responder);
        else if (path.startsWith(PAGES) && get)
            answerFile({"pages", ".html", "text/html; charset=utf-8"}, path.mid(PAGES.size()), responder);
        else if (path == GATEWAY || path.startsWith(COMMANDS) || path.startsWith(PACKAGES) ||
                 path.startsWith(PAGES))
            answerText(responder, Status::MethodNotAllowed, "method not allowed");
        else
            answerText(responder, Status::NotFound, "not found");
    } catch (const std::exception& fault) {
        // The fault's own words go to the log only; the client gets a fixed text.
        warn(QStringLiteral("%1 failed: %2")
                 .arg(printable(path), printable(QString::fromStdString(fault.what()))));
        answerText(responder, Status::InternalServerError, "server fault");
    }
    // True even for error replies, since false would make Qt call missingHandler.
    return true;
}

// Every request is answered by handleRequest, so nothing is ever missing.
void LocalServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}

void LocalServer::answerGateway(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    const auto decoded = Amf::decodePacket(request.body());
    if (!decoded) {
        debug(QStringLiteral("gateway: unreadable envelope (%1)").arg(printable(decoded.fault.reason)));
        answerText(responder, Status::BadRequest, "unreadable AMF envelope");
        return;
    }
    // Checked before the first call runs, so a refused envelope has changed nothing.
    if (decoded.value->messages.size() > size_t(limits::MOST_CALLS)) {
        debug(QStringLiteral("gateway: refused an envelope of %1 calls").arg(decoded.value->messages.size()));
        answerText(responder, Status::BadRequest,
                   QStringLiteral("too many calls in one envelope: at most %1").arg(limits::MOST_CALLS));
        return;
    }
    AmfPacket reply{.version = 3};
    for (const AmfMessage& call : decoded.value->messages) {
        const AmfValue& body = call.body;
        // An array body gives one argument for each item, null gives none, and any other value is
        // the single argument: [7, "a"] makes two, 7 makes one.
        QVariantList arguments;
        if (body.isArray())
            for (const AmfValue& item : body.items())
                arguments.append(toVariant(item));
        else if (!body.isNull())
            arguments.append(toVariant(body));
        const GatewayReply answer = gateway_->call(call.targetUri, arguments);
        // Only the service and its outcome: the arguments may hold a password.
        debug(QStringLiteral("gateway: %1 -> %2")
                  .arg(printable(call.targetUri), QString::number(answer.errNo)));
        reply.messages.push_back(answerTo(call, answer));
    }
    responder.write(Amf::encodePacket(reply), Amf::CONTENT_TYPE);
}

void LocalServer::answerCommand(const QString& command, const QHttpServerRequest& request,
                                QHttpServerResponder& responder) {
    const QByteArray body = request.body();
    // The command comes from the path, or from the form field "cmd" when the path ends at
    // "/newpoint/".
    const QString name = command.isEmpty() ? formField(body, u"cmd") : command;
    const QByteArray params = formField(body, u"params").toUtf8();
    const JsonReply reply = json_->call(name, params);
    debug(QStringLiteral("json: %1 -> %2").arg(printable(name), reply.returnNo));
    responder.write(reply.toJson(), "application/json; charset=utf-8");
}

void LocalServer::answerFile(const ServedFolder& folder, const QString& name,
                             QHttpServerResponder& responder) {
    // The name is checked before it is joined to a folder, and the suffix keeps each folder to its
    // one kind of file.
    if (!Packages::isPlainName(name) || !name.endsWith(QLatin1String(folder.suffix))) {
        debug(QStringLiteral("refused a path that is not a plain file name"));
        answerText(responder, Status::BadRequest, "not a plain file name");
        return;
    }
    const auto file = Packages::plainFileIn(QDir(folders_.share.filePath(folder.name)), name);
    // A file over the limit is answered like a missing one; its size is asked first so that it is
    // never read into memory.
    if (!file || QFileInfo(*file).size() > LARGEST_FILE) {
        answerText(responder, Status::NotFound, "not found");
        return;
    }
    responder.write(readFile(*file), folder.mimeType);
}

} // namespace oralnest::server
