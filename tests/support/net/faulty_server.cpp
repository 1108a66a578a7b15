/*
 * Stands on loopback between a client and a real HTTP server, passing requests on and damaging
 * chosen ones or their answers. Bytes gather per connection until a request is whole; the request
 * is then named as a call, the call picks a fault, and the fault decides whether the server is
 * asked at all. Answers that come back have the server's address replaced by the proxy's or are
 * spoiled according to their format, and go out under a new head before the connection closes. It
 * all runs on signals, so a test has to keep the event loop turning.
 */
#include "support/net/faulty_server.h"

#include "platform/net/amf/amf_codec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <optional>
#include <random>

namespace oralnest::test {

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "None";
    case Fault::Drop:
        return "Drop";
    case Fault::Stall:
        return "Stall";
    case Fault::Truncate:
        return "Truncate";
    case Fault::ServerError:
        return "ServerError";
    case Fault::TextResults:
        return "TextResults";
    case Fault::EmptyResults:
        return "EmptyResults";
    case Fault::NullBody:
        return "NullBody";
    }
    // Reached by a value outside the enumeration; the names above end up in seen_ behind the call.
    return "?";
}

struct FaultyServer::Request {
    QByteArray method;
    QString path;
    QByteArray contentType;
    QByteArray body;
};

struct FaultyServer::Random {
    std::mt19937_64 generator;
    double share;
    std::vector<Fault> faults;

    Fault next() {
        // The draw lies in [0, 1), so a share of 0 spoils nothing and a share of 1 spoils every
        // request; with 0.25, a draw of 0.1 brings a fault and one of 0.25 does not. The empty
        // list is caught first because size() - 1 below would wrap around.
        if (faults.empty() || std::uniform_real_distribution<double>(0, 1)(generator) >= share)
            return Fault::None;
        return faults[std::uniform_int_distribution<size_t>(0, faults.size() - 1)(generator)];
    }
};

struct FaultyServer::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    /// Held while the connection is kept open on purpose, so that waiting does not wait for it.
    std::optional<ExpectedStall> stall;
};

namespace {

const QString GATEWAY = QStringLiteral("/afm/gateway");
const QString COMMANDS = QStringLiteral("/newpoint/");
constexpr const char* AMF_TYPE = "application/x-amf";

/// The head of the request at the start of `buffer` once all of it has arrived, with where the head ends and
/// how long the body is.
std::optional<QByteArray> wholeRequest(const QByteArray& buffer, qsizetype& headerEnd, qsizetype& length) {
    headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    // Without a Content-Length the request has no body and is whole as soon as its head is.
    length = 0;
    for (const QByteArray& line : buffer.left(headerEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    // The 4 is the blank line after the head: with the head ending at 100 and a length of 20, the
    // buffer must hold 124 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return std::nullopt;
    return buffer.left(headerEnd);
}

QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(line.indexOf(':') + 1).trimmed();
    return {};
}

/// Every text of the value through `map`, the rest as it was.
AmfValue mapTexts(const AmfValue& value, const std::function<QString(const QString&)>& map) {
    if (value.isString())
        return map(value.toText());
    if (const AmfObject* object = value.object()) {
        AmfObject copy;
        copy.className = object->className;
        for (const auto& [name, member] : object->members())
            copy.set(name, mapTexts(member, map));
        return copy;
    }
    if (const AmfArray* array = value.array()) {
        AmfArray copy;
        for (const AmfValue& item : array->items)
            copy.items.push_back(mapTexts(item, map));
        for (const auto& [name, member] : array->named.members())
            copy.named.set(name, mapTexts(member, map));
        return copy;
    }
    return value;
}

// Keeps the other members of the record, so that the client decodes the answer and meets the fault
// in results. A body that is not an object has no such member and becomes null whatever the fault.
AmfValue spoiledResult(const AmfValue& body, Fault fault) {
    const AmfObject* object = body.object();
    if (fault == Fault::NullBody || !object)
        return nullptr;
    AmfObject copy = *object;
    copy.set("results", fault == Fault::TextResults ? AmfValue("坏的内容") : AmfValue(AmfArray{}));
    return copy;
}

QByteArray spoiledJson(const QByteArray& body, Fault fault) {
    if (fault == Fault::NullBody)
        return "null";
    // Content that is not a JSON object parses to an empty one, and the answer then holds
    // return_message alone.
    QJsonObject object = QJsonDocument::fromJson(body).object();
    object["return_message"] =
        fault == Fault::TextResults ? QJsonValue("坏的内容") : QJsonValue(QJsonArray());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A file has no member to replace, so the whole content is swapped: for markup, for the word null,
// or, with EmptyResults, for no bytes.
QByteArray spoiledFile(Fault fault) {
    return fault == Fault::TextResults ? QByteArray("<html>not here</html>")
                                       : (fault == Fault::NullBody ? QByteArray("null") : QByteArray());
}

// The length is counted from the body as passed in, so cutting or rewriting has to be done before
// this call.
QByteArray response(int status, const QByteArray& contentType, const QByteArray& body) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    return head + body;
}

} // namespace

FaultyServer::FaultyServer(const QUrl& upstream) : upstream_(upstream) {
    // Port 0 lets the system pick a free port, so that several servers can run side by side;
    // address() tells which one it was.
    if (!listener_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the faulty server cannot listen");
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] { accept(); });
}

FaultyServer::~FaultyServer() {
    listener_.close();
    // Aborting a socket reports its disconnection at once, which would change the map under the loop.
    const auto connections = std::move(connections_);
    for (const auto& [socket, connection] : connections)
        if (connection->socket) {
            QObject::disconnect(socket, nullptr, nullptr, nullptr);
            socket->abort();
        }
}

QUrl FaultyServer::address() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(listener_.serverPort()));
}

void FaultyServer::spoil(const QString& call, Fault fault) {
    if (fault == Fault::None)
        faults_.erase(call);
    else
        faults_[call] = fault;
}

void FaultyServer::spoilAtRandom(quint64 seed, double share, std::vector<Fault> faults) {
    random_ = std::make_unique<Random>(Random{std::mt19937_64(seed), share, std::move(faults)});
}

void FaultyServer::heal() {
    faults_.clear();
    random_.reset();
    // Aborting a socket leads through its disconnected signal to close(), which erases from
    // connections_. The sockets are therefore gathered first and aborted outside the loop over the
    // map.
    std::vector<QPointer<QTcpSocket>> stalled;
    for (const auto& [socket, connection] : connections_)
        if (connection->stall)
            stalled.push_back(connection->socket);
    for (const QPointer<QTcpSocket>& socket : stalled)
        if (socket)
            socket->abort();
}

int FaultyServer::held() const {
    return int(std::ranges::count_if(connections_,
                                     [](const auto& entry) { return entry.second->stall.has_value(); }));
}

int FaultyServer::spoiled(const QString& call) const {
    const auto found = spoiled_.find(call);
    return found == spoiled_.end() ? 0 : found->second;
}

QString FaultyServer::callOf(const QByteArray& method, const QString& path, const QByteArray& body) {
    if (method == "POST" && path == GATEWAY) {
        // A packet is named after its first message; one that cannot be decoded, or has no
        // message, is named by its path at the end.
        const auto packet = Amf::decodePacket(body);
        if (packet && !packet.value->messages.empty())
            return packet.value->messages.front().targetUri;
    }
    if (method == "POST" && path.startsWith(COMMANDS)) {
        QByteArray form = body;
        // In a form a plus stands for a space, which QUrlQuery would leave as a plus. An encoded
        // plus, %2B, is not touched here and is decoded below.
        form.replace('+', ' ');
        const QString command = QUrlQuery(QString::fromUtf8(form)).queryItemValue("cmd", QUrl::FullyDecoded);
        // Without a cmd field the rest of the path names the call: /newpoint/get_school gives
        // get_school.
        return command.isEmpty() ? path.mid(COMMANDS.size()) : command;
    }
    return path;
}

Fault FaultyServer::faultFor(const QString& call) {
    // An entry matches its exact call, and one that starts with a slash also matches as a prefix:
    // /packages/ takes /packages/a.zip. The map runs in key order, so of two matching prefixes the
    // shorter one decides.
    for (const auto& [spoiledCall, fault] : faults_)
        if (call == spoiledCall || (spoiledCall.startsWith('/') && call.startsWith(spoiledCall))) {
            // Counted under the entry that matched, not under the path requested, so one entry
            // adds up all the paths it caught.
            ++spoiled_[spoiledCall];
            return fault;
        }
    // A request that met a chosen fault has returned by now and uses up no draw, so a change to
    // faults_ shifts which later requests the seeded generator hits.
    const Fault drawn = random_ ? random_->next() : Fault::None;
    if (drawn != Fault::None)
        ++spoiled_[call];
    return drawn;
}

void FaultyServer::accept() {
    while (QTcpSocket* socket = listener_.nextPendingConnection()) {
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        // The map holds the connection by pointer, so this reference stays valid for the readyRead
        // slot until close() erases the entry.
        Connection& held = *connection;
        connections_.emplace(socket, std::move(connection));
        QObject::connect(socket, &QTcpSocket::readyRead, [this, &held] { read(held); });
        QObject::connect(socket, &QTcpSocket::disconnected, [this, socket] { close(socket); });
    }
}

void FaultyServer::close(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end())
        return;
    connections_.erase(found);
    // The socket is still emitting its signal while this runs, so its deletion has to wait for the
    // event loop.
    socket->deleteLater();
}

void FaultyServer::read(Connection& connection) {
    connection.buffer += connection.socket->readAll();
    qsizetype headerEnd = 0;
    qsizetype length = 0;
    // A request may arrive in several pieces; each is added to the buffer, and the whole buffer is
    // looked at again until head and body are there.
    const auto head = wholeRequest(connection.buffer, headerEnd, length);
    if (!head)
        return;
    const QList<QByteArray> requestLine = head->left(head->indexOf("\r\n")).split(' ');
    Request request{.method = requestLine.value(0),
                    .path = QUrl(QString::fromUtf8(requestLine.value(1))).path(QUrl::FullyDecoded),
                    .contentType = headerValue(*head, "Content-Type"),
                    .body = connection.buffer.mid(headerEnd + 4, length)};
    connection.buffer.remove(0, headerEnd + 4 + length);
    // Has to stay last: a dropped request aborts its socket, which erases this connection before
    // the call returns.
    answer(connection, request);
}

void FaultyServer::answer(Connection& connection, const Request& request) {
    const QString call = callOf(request.method, request.path, request.body);
    const Fault fault = faultFor(call);
    seen_.append(fault == Fault::None ? call : call + ' ' + faultName(fault));
    // Drop, Stall and ServerError are dealt with here, without the real server getting the
    // request. The others need its answer first.
    switch (fault) {
    case Fault::Drop:
        connection.socket->abort();
        return;
    case Fault::Stall:
        connection.stall.emplace();
        return;
    case Fault::ServerError:
        connection.socket->write(response(500, "text/plain", "server fault"));
        connection.socket->disconnectFromHost();
        return;
    default:
        forward(connection, request, fault);
    }
}

void FaultyServer::forward(Connection& connection, const Request& request, Fault fault) {
    QUrl target = upstream_;
    // The path was fully decoded when it was read; setPath takes it in that form and encodes what
    // needs it.
    target.setPath(request.path);
    QNetworkRequest outgoing(target);
    if (!request.contentType.isEmpty())
        outgoing.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    QNetworkReply* reply = network_.sendCustomRequest(outgoing, request.method, request.body);
    QPointer<QTcpSocket> socket = connection.socket;
    // The client may hang up before the server answers, and the Connection is gone then. The slot
    // therefore holds a guarded pointer to the socket and no reference to the connection.
    QObject::connect(reply, &QNetworkReply::finished, [this, reply, socket, fault] {
        reply->deleteLater();
        if (!socket)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        QByteArray body = rewritten(reply->readAll(), type, fault);
        // Cut after the addresses are replaced and before the head is made, so that the length
        // sent matches: 11 bytes become 5.
        if (fault == Fault::Truncate)
            body.truncate(body.size() / 2);
        // When no HTTP answer came, as from a server that cannot be reached, the attribute is
        // missing and reads as 0; the client then gets 502.
        socket->write(response(status ? status : 502, type, body));
        socket->disconnectFromHost();
    });
}

QByteArray FaultyServer::rewritten(const QByteArray& body, const QByteArray& contentType, Fault fault) const {
    // Searched for exactly as toString() spells it. The proxy's address ends with a slash, so
    // paths stay whole when the upstream URL ends with one too.
    const QString from = upstream_.toString();
    const QString to = address().toString();
    if (contentType.startsWith(AMF_TYPE)) {
        auto packet = Amf::decodePacket(body);
        if (!packet)
            return body;
        for (AmfMessage& message : packet.value->messages) {
            message.body =
                mapTexts(message.body, [&](const QString& text) { return QString(text).replace(from, to); });
            // Addresses are replaced in all messages, but the fault goes to results alone. A
            // truncated answer stays well-formed here and is cut by forward().
            if (fault != Fault::None && fault != Fault::Truncate && message.isResult())
                message.body = spoiledResult(message.body, fault);
        }
        return Amf::encodePacket(*packet.value);
    }
    const bool json = contentType.startsWith("application/json");
    if (fault != Fault::None && fault != Fault::Truncate)
        return json ? spoiledJson(body, fault) : spoiledFile(fault);
    // Bodies that are neither AMF nor JSON go through byte for byte.
    return json ? QByteArray(body).replace(from.toUtf8(), to.toUtf8()) : body;
}

} // namespace oralnest::test
