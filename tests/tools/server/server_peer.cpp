/*
 * Implements the fixture that runs a real LocalServer in the test's own process and talks to it
 * over loopback. SetUp fills a scratch share folder and then calls restart(), which starts the
 * server on it. Requests take one of two roads: call() and command() wrap their arguments for the
 * remoting gateway or the JSON commands and pass through send(), which turns the asynchronous
 * client into a blocking call, while rawGet() writes to a socket of its own. Failures inside the
 * helpers are mostly recorded as test expectations, and the caller then gets an empty value.
 */
#include "server_peer.h"

#include "platform/net/amf/amf_codec.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <QJsonDocument>
#include <QTcpSocket>

#include <zip.h>

namespace oralnest::test {
namespace {

/// A real zip of a unit folder, written by libzip.
QByteArray makeZip(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE drops the contents of an archive already at this path, so the result holds just
    // the given entries.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create a zip");
    for (const auto& [name, bytes] : entries) {
        // The last argument, 0, leaves the bytes in the caller's hands: libzip neither copies nor
        // frees them. They must stay alive until zip_close, which does the actual writing.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write a zip");
    // Reads the finished file back, so the caller holds the same bytes that lie in the share
    // folder.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Throws when the source is missing, which ends SetUp with a message that points to the unbuilt
// share folder.
void copyInto(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("the server's share folder is not built: " + from.toStdString());
    writeFile(to, source.readAll());
}

} // namespace

// The share folder is filled completely before restart() starts the server on it.
void ServerTest::SetUp() {
    const QDir built = server::ServerFolders::installedShare();
    copyInto(built.filePath("area.csv"), shareDir().filePath("area.csv"));
    for (const char* page : {"agreement.html", "joinclass.html"})
        copyInto(built.filePath(QString("pages/") + page), shareDir().filePath(QString("pages/") + page));
    shareDir().mkpath("packages");
    // The bytes are kept for tests that compare a download with the packed file.
    textbookZip = makeZip(shareDir().filePath(QString("packages/") + TEXTBOOK_FILE),
                          {{"map.xml", "<map/>"}, {"1.xml", "<lesson/>"}});
    makeZip(shareDir().filePath(QString("packages/") + WORKBOOK_FILE), {{"map.xml", "<map/>"}});
    // The unit ids and file names repeat the constants of ServerTest as literals, so a change to
    // one needs the same change here.
    writeFile(shareDir().filePath("catalogue.json"), R"({
        "book": [{"id": 6, "curriculumId": 2, "name": "三年级上册"}],
        "packages": [
        {"kind": "textbook", "unitId": 580, "bookId": 6, "curriculumId": 2,
         "file": "curriculum_2_book_6_unit_580.zip", "size": 1},
        {"kind": "workbook", "unitId": 17, "bookId": 6, "curriculumId": 2,
         "file": "curriculum_2_book_6_exercise_unit_17.zip", "size": 1}]})");
    restart();
}

void ServerTest::TearDown() {
    server_.reset();
}

void ServerTest::restart() {
    // The old server is destroyed before the new one is built. The assignment alone would build
    // the new one first, and two servers would share one data folder for a moment.
    server_.reset();
    server_ =
        std::make_unique<server::LocalServer>(server::ServerFolders{.data = dataDir(), .share = shareDir()});
    // Port 0 asks the system for a free port, so the address can differ after a restart and must
    // be read anew from address().
    ASSERT_TRUE(server_->start(0));
}

// Waits until the callback has stored the answer. When the wait runs out, the expectation fails
// and the caller gets a default response.
HttpResponse ServerTest::send(HttpRequest request) {
    std::optional<HttpResponse> response;
    Http::send(std::move(request), owner_, [&](const HttpResponse& answer) { response = answer; });
    EXPECT_TRUE(spinUntil([&] { return response.has_value(); }));
    return response.value_or(HttpResponse{});
}

AmfValue ServerTest::call(const QString& service, const AmfValue& argument) {
    // The request carries the response id 1, which is why the reply must be addressed to
    // /1/onResult, or to /1/onStatus for a fault.
    const AmfPacket packet{.version = 3, .messages = {AmfMessage::request(service, 1, {argument})}};
    const HttpResponse response = send({.url = address().resolved(QUrl("afm/gateway")),
                                        .method = "POST",
                                        .body = Amf::encodePacket(packet),
                                        .contentType = Amf::CONTENT_TYPE});
    const auto reply = Amf::decodePacket(response.body);
    // A failed request, an unreadable packet or a wrong number of messages gives undefined. A
    // fault does not: its body is returned like a result.
    if (!response.ok() || !reply || reply.value->messages.size() != 1)
        return {};
    const AmfMessage& message = reply.value->messages.front();
    EXPECT_EQ(message.targetUri, message.isFault() ? "/1/onStatus" : "/1/onResult");
    return message.body;
}

// The command's name goes both into the path and into the cmd field, and the parameters travel as
// text in a form field. A reply that is not a JSON object comes back as an empty object, whose
// return_no is not "0".
QJsonObject ServerTest::command(const QString& name, const QByteArray& params) {
    const HttpResponse response =
        send({.url = address().resolved(QUrl("newpoint/" + name)),
              .method = "POST",
              .body = Http::formBody({{"appid", ""}, {"cmd", name}, {"params", QString::fromUtf8(params)}}),
              .contentType = "application/x-www-form-urlencoded"});
    EXPECT_TRUE(response.ok()) << response.error.toStdString();
    return QJsonDocument::fromJson(response.body).object();
}

QJsonObject ServerTest::command(const QString& name, const QJsonObject& params) {
    return command(name, QJsonDocument(params).toJson(QJsonDocument::Compact));
}

QByteArray ServerTest::rawGet(const QByteArray& path) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(address().port()));
    socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // Tells whether the whole answer is in. With the blank line found at 120 and a content-length
    // of 5, it is complete at 129 bytes: 120, 4 for the blank line, 5 of body. Without a
    // content-length the headers alone are enough.
    const auto complete = [&] {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        static const QRegularExpression length("content-length: *(\\d+)",
                                               QRegularExpression::CaseInsensitiveOption);
        const auto match = length.match(QString::fromLatin1(answer.left(end)));
        return !match.hasMatch() || answer.size() - end - 4 >= match.captured(1).toLongLong();
    };
    EXPECT_TRUE(spinUntil([&] {
        // Reads before looking at the state, so bytes that arrived just before the server closed
        // the connection are kept.
        answer += socket.readAll();
        return complete() || socket.state() == QAbstractSocket::UnconnectedState;
    })) << path.constData();
    return answer;
}

// Registers through the gateway and keeps the password, so that the test can log in with it. A
// failed registration yields the id 0.
Pupil ServerTest::registered(const QString& name, const QString& password) {
    const AmfValue reply =
        call("Student.register",
             AmfObject{{"name", name}, {"password", password}, {"applicationId", 8}, {"type", 1}});
    EXPECT_EQ(errNo(reply), 0) << reply["err_msg"].toText().toStdString();
    return {.id = reply["results"]["id"].toInt(0), .name = name, .password = password};
}

} // namespace oralnest::test
