/*
 * Pushes the server just past its bounds on request size, rows, calls, connections, failed logins,
 * book choices, log lines and memory, and in several tests also checks that what lies just inside
 * is accepted. Ordinary calls go through call() and command(), oversized envelopes are encoded
 * here and posted as bytes, and RawConnection holds sockets that stall. Tests that depend on time
 * move the shared clock with Clock::advance() instead of waiting, so the order of advances and
 * requests decides which deadline has passed. Stored data is judged by opening the server's own
 * database file.
 */
#include "server_peer.h"

#include "base/clock.h"
#include "platform/net/amf/amf_codec.h"
#include "server/database.h"
#include "server/limits.h"
#include "server/login_throttle.h"
#include "server/store.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpSocket>

#include <sys/resource.h>
#include <unistd.h>

using namespace oralnest;
using namespace oralnest::test;
using namespace oralnest::server::limits;

namespace {

// Packs any number of calls into one packet without holding them to a bound, so a test can build
// an envelope that the server has to refuse.
QByteArray envelope(std::vector<AmfMessage> messages, std::vector<AmfHeader> headers = {}) {
    return Amf::encodePacket({.version = 3, .headers = std::move(headers), .messages = std::move(messages)});
}

// `list` becomes the key inside `data`, so one helper serves the different kinds of log rows.
AmfMessage upload(qint64 pupil, const char* list, AmfArray rows) {
    return AmfMessage::request(
        "Student.synchronize_up", 1,
        {AmfObject{{"memberId", pupil}, {"data", AmfObject{{list, std::move(rows)}}}, {"syncTime", 0}}});
}

AmfObject dayRow(qint64 courseId, const QString& courseName) {
    return {{"courseId", courseId}, {"courseName", courseName},     {"coursePage", "12"},
            {"score", 80},          {"createTime", getTimestamp()}, {"syncTime", 0}};
}

// The number is padded to three digits, so 7 gives "crowd007". That makes the name long enough to
// register and different for each call, leaving a refusal no cause in the name itself.
AmfMessage registration(int number) {
    return AmfMessage::request(
        "Student.register", number,
        {AmfObject{{"name", QString("crowd%1").arg(number, 3, 10, QChar('0'))}, {"password", "secret1"}}});
}

/// A registration behind a header of padding, the envelope `size` bytes long in all.
QByteArray paddedTo(qint64 size) {
    const auto padded = [](qsizetype padding) {
        return envelope({registration(1)}, {{.name = "padding", .value = QString(padding, 'x')}});
    };
    const qsizetype probe = 1 << 22; // as long as the padding, so that its length is written as wide
    // What remains after taking off the probe's 4,194,304 characters is the size of everything but
    // the padding. Padding of `size - base` characters then brings the envelope to exactly `size`,
    // as each 'x' takes one byte.
    const qsizetype base = padded(probe).size() - probe;
    const QByteArray body = padded(qsizetype(size) - base);
    // Fails if the padding's length was written in another width than the probe's, which would
    // shift the total.
    EXPECT_EQ(body.size(), size);
    return body;
}

class ServerBounds : public ServerTest {
public:
    // Returns the plain HTTP response, so that a test can tell a refusal by status from an error
    // inside a reply with status 200.
    HttpResponse post(const QByteArray& body) {
        return send({.url = address().resolved(QUrl("afm/gateway")),
                     .method = "POST",
                     .body = body,
                     .contentType = Amf::CONTENT_TYPE});
    }

    QString databasePath() const { return dataDir().filePath(server::Store::FILE_NAME); }

    /// The rows of the accounts and of the four log tables.
    qint64 storedRows() {
        // Opens the file separately for each count, so the result shows what was stored and not
        // what a reply claims.
        server::Database database(databasePath());
        qint64 rows = 0;
        // A count(*) without grouping gives one row even for an empty table, so the result of
        // first() is used without a check.
        for (const char* table : {"account", "course_log", "course_log_day", "sentence_log", "unit_log"})
            rows +=
                database.first(QString("SELECT count(*) AS n FROM %1").arg(table))->value("n").toLongLong();
        return rows;
    }
};

/// Whether every call of a gateway reply was refused with an error.
bool everyCallRefused(const HttpResponse& response) {
    const auto reply = Amf::decodePacket(response.body);
    // An empty list must not count as refused: all_of() is true when there is nothing to look at.
    if (!reply || reply.value->messages.empty())
        return false;
    return std::ranges::all_of(reply.value->messages, [](const AmfMessage& message) {
        return errNo(message.body) > 0 && !message.body["err_msg"].toText().isEmpty();
    });
}

TEST_F(ServerBounds, ARequestPastABoundIsRefusedAndStoresNothing) {
    const Pupil pupil = registered("pupil50");
    const QString megabyte(1024 * 1024, 'a');
    const struct {
        const char* what;
        QByteArray body;
        /// The HTTP status; 200 when the gateway answers every call with an error.
        int status;
    } cases[] = {
        {"a lesson name longer than a text may be",
         envelope({upload(pupil.id, "courseLogDay", AmfArray{dayRow(7, QString(LONGEST_TEXT + 1, 'a'))})}),
         200},
        {"day rows that all refer to one text of a megabyte",
         envelope({upload(pupil.id, "courseLogDay",
                          [&] {
                              AmfArray rows;
                              // The packet carries the shared text once and is little more than a
                              // megabyte long, but decoding counts it for each of the 200 rows,
                              // about 200 MB in all.
                              for (int i = 0; i < 200; ++i)
                                  rows.items.push_back(dayRow(i + 1, megabyte));
                              return rows;
                          }())}),
         // The codec counts a text again at each reference, so the packet passes what it may decode to and
         // is refused before any call runs.
         400},
        {"more rows than an upload may carry",
         envelope(
             {upload(pupil.id, "sentenceLog",
                     [] {
                         AmfArray rows;
                         // Counting from 0 up to and including MOST_ROWS gives one row more than
                         // the bound.
                         for (qsizetype i = 0; i <= MOST_ROWS; ++i)
                             rows.items.push_back(AmfObject{{"sentenceId", qint64(i + 1)}, {"score", 60}});
                         return rows;
                     }())}),
         200},
        {"more calls than an envelope may carry", envelope([] {
             std::vector<AmfMessage> calls;
             for (int i = 1; i <= MOST_CALLS + 1; ++i)
                 calls.push_back(registration(i));
             return calls;
         }()),
         400},
        {"a request one byte longer than a request may be", paddedTo(LARGEST_REQUEST + 1), 413},
    };
    for (const auto& c : cases) {
        // Measured anew for each case, so that a case answers only for its own changes.
        const qint64 rowsBefore = storedRows();
        const qint64 sizeBefore = QFileInfo(databasePath()).size();
        const HttpResponse response = post(c.body);
        EXPECT_EQ(response.status, c.status) << c.what << ": " << response.error.toStdString();
        // Status 200 says only that the gateway answered; whether the call was refused stands in
        // the body.
        if (c.status == 200) {
            EXPECT_TRUE(everyCallRefused(response)) << c.what;
        }
        EXPECT_EQ(storedRows(), rowsBefore) << c.what;
        // Catches a write that made the file grow without leaving a row in the five tables counted
        // above.
        EXPECT_LE(QFileInfo(databasePath()).size(), sizeBefore) << c.what;
    }
    // The server still answers, and what lies within the bounds is taken.
    EXPECT_EQ(errNo(call("Student.synchronize_up",
                         AmfObject{{"memberId", pupil.id},
                                   {"data", AmfObject{{"courseLogDay",
                                                       AmfArray{dayRow(7, QString(LONGEST_TEXT, 'a'))}}}}})),
              0);
    const HttpResponse nearlyTooLarge = post(paddedTo(LARGEST_REQUEST - 4096));
    ASSERT_EQ(nearlyTooLarge.status, 200) << nearlyTooLarge.error.toStdString();
    // The registration inside is crowd001, which two of the refused envelopes carried as well. Its
    // success shows that neither of them had taken the name.
    EXPECT_EQ(errNo(Amf::decodePacket(nearlyTooLarge.body).value->messages.at(0).body), 0);
}

} // namespace

/// A raw connection to the server, for what the HTTP client does not do: stay silent, or stop half-way.
class RawConnection {
public:
    // Takes only the port from the address and connects over loopback. The checks are EXPECT
    // because an ASSERT returns from its function, which a constructor does not allow.
    explicit RawConnection(const QUrl& server) {
        socket_.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
        EXPECT_TRUE(spinUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }));
    }

    void write(const QByteArray& bytes) { socket_.write(bytes); }

    /// Sends one request and reads its whole answer, keeping the connection open.
    QByteArray request(const QByteArray& path) {
        // HTTP/1.1 keeps a connection open unless told otherwise, so no Connection header is
        // needed.
        socket_.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        EXPECT_TRUE(spinUntil([&] {
            // The answer may arrive in pieces, so it is gathered over several turns and judged
            // anew at each.
            answer += socket_.readAll();
            const qsizetype end = answer.indexOf("\r\n\r\n");
            static const QRegularExpression length("content-length: *(\\d+)",
                                                   QRegularExpression::CaseInsensitiveOption);
            const auto match = length.match(QString::fromLatin1(answer.left(end)));
            // With the blank line found at byte 200 and a length of 1000, the answer is complete
            // at 200 + 4 + 1000 = 1204 bytes. If the connection drops first, the wait ends and the
            // caller gets what had arrived.
            return (end >= 0 && match.hasMatch() &&
                    answer.size() - end - 4 >= match.captured(1).toLongLong()) ||
                   !open();
        }));
        return answer;
    }

    bool open() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    /// Whether the server closes the connection; false when it still stands once the loop has run.
    bool closedByServer() {
        return spinUntil([&] {
                   socket_.readAll();
                   return !open() || ++spins_ > 200;
               }) &&
               !open();
    }

private:
    QTcpSocket socket_;
    int spins_ = 0;
};

TEST_F(ServerBounds, AConnectionOnWhichNoRequestCompletesIsClosedInTime) {
    const AmfObject version{{"type", "android"}};
    ASSERT_EQ(errNo(call("Student.get_version", version)), 0); // the app's client keeps its connection
    RawConnection silent(address()), halfway(address()), answered(address());
    // The head announces 100 bytes of body and only the four of "half" follow, so the server is
    // left waiting for the other 96.
    halfway.write("POST /afm/gateway HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nhalf");
    Clock::advance(IDLE_TIMEOUT - 1s);
    // This answer comes one second before the deadline of the two stalled connections and starts a
    // new wait for this one alone.
    EXPECT_TRUE(answered.request("/pages/agreement.html").startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(silent.open());
    EXPECT_TRUE(halfway.open());

    Clock::advance(1s);
    EXPECT_TRUE(silent.closedByServer());
    EXPECT_TRUE(halfway.closedByServer());
    EXPECT_FALSE(answered.closedByServer()) << "its wait began again with its answer";
    // One second of the new wait has already passed, so this brings it to IDLE_TIMEOUT - 1s, and
    // the next advance completes it.
    Clock::advance(IDLE_TIMEOUT - 2s);
    EXPECT_FALSE(answered.closedByServer());
    Clock::advance(1s);
    EXPECT_TRUE(answered.closedByServer());

    // The app's client, whose pooled connection went too, is answered on a new one.
    EXPECT_EQ(errNo(call("Student.get_version", version)), 0);
}

TEST_F(ServerBounds, TheConnectionThatHasWaitedLongestMakesRoomForANewOne) {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < MOST_CONNECTIONS; ++i) {
        // Held by pointer because a QTcpSocket can be neither copied nor moved when the vector
        // grows.
        connections.push_back(std::make_unique<RawConnection>(address()));
        // Answered, so that the server holds the connection; and each later than the one before.
        ASSERT_TRUE(connections.back()->request("/pages/agreement.html").startsWith("HTTP/1.1 200"));
        // The steps add up to MOST_CONNECTIONS milliseconds. That sum has to stay below
        // IDLE_TIMEOUT, or the first connection would close by timing out and not to make room.
        Clock::advance(1ms);
    }
    RawConnection newest(address());
    EXPECT_TRUE(connections.front()->closedByServer());
    // An open connection is only reported as open after a long run of the loop, so a sample is
    // checked: 1, 51, 101 and so on. Index 0 is the one that was closed.
    for (size_t i = 1; i < connections.size(); i += 50)
        EXPECT_FALSE(connections[i]->closedByServer()) << i;
    EXPECT_TRUE(newest.request("/pages/agreement.html").startsWith("HTTP/1.1 200"));
}

TEST_F(ServerBounds, WrongPasswordsInARowMakeTheNameWaitForAGrowingWhile) {
    using server::LoginThrottle;
    const Pupil pupil = registered("pupil51");
    const Pupil other = registered("pupil52");
    const auto login = [&](const Pupil& who, const QString& password) {
        return call("Student.login", AmfObject{{"name", who.name}, {"password", password}});
    };
    // Compares only the beginning of the message, because the seconds named after it change with
    // the wait.
    const auto mustWait = [](const AmfValue& reply) {
        return errNo(reply) > 0 && reply["err_msg"].toText().startsWith("密码错误次数太多");
    };
    for (int i = 0; i < LoginThrottle::FREE_FAILURES; ++i)
        EXPECT_EQ(login(pupil, "wrong11")["err_msg"].toText(), "用户名或密码错误") << i;
    // Even the right password is refused now, so the wait is applied whatever password is sent.
    const AmfValue waiting = login(pupil, pupil.password);
    EXPECT_TRUE(mustWait(waiting)) << waiting["err_msg"].toText().toStdString();
    EXPECT_EQ(waiting["err_msg"].toText(), "密码错误次数太多，请30秒后再试");
    EXPECT_EQ(errNo(login(other, other.password)), 0) << "another name is not slowed";

    Clock::advance(LoginThrottle::FIRST_WAIT - 1s);
    // An attempt refused during the wait must not lengthen it, or the advance of one second below
    // would not reach its end.
    EXPECT_TRUE(mustWait(login(pupil, pupil.password)));
    Clock::advance(1s);
    // One more wrong password doubles the wait.
    EXPECT_EQ(login(pupil, "wrong11")["err_msg"].toText(), "用户名或密码错误");
    // The message above gave the first wait as 30 seconds, so this one lasts 60: refused at 59,
    // accepted at 60.
    Clock::advance(2 * LoginThrottle::FIRST_WAIT - 1s);
    EXPECT_TRUE(mustWait(login(pupil, pupil.password)));
    Clock::advance(1s);
    EXPECT_EQ(errNo(login(pupil, pupil.password)), 0) << "the wait has ended";
    EXPECT_EQ(login(pupil, "wrong11")["err_msg"].toText(), "用户名或密码错误") << "the count began again";
    // A single failure after a success costs no wait. This success clears the count again, so the
    // loop below starts from zero.
    EXPECT_EQ(errNo(login(pupil, pupil.password)), 0);

    // The old password of a password change is tried against the same count, and so is an unknown name.
    for (int i = 0; i < LoginThrottle::FREE_FAILURES; ++i)
        call("Student.reset_password",
             AmfObject{{"memberId", pupil.id}, {"password", "newpass1"}, {"oldpassword", "wrong11"}});
    EXPECT_TRUE(mustWait(login(pupil, pupil.password)));
    // The count works both ways: failures in reset_password block the login, and while the wait
    // lasts the true old password is refused here too.
    EXPECT_TRUE(mustWait(
        call("Student.reset_password",
             AmfObject{{"memberId", pupil.id}, {"password", "newpass1"}, {"oldpassword", pupil.password}})));
    const Pupil nobody{.name = "nobody51", .password = "secret1"};
    for (int i = 0; i < LoginThrottle::FREE_FAILURES; ++i)
        login(nobody, "wrong11");
    // An unregistered name is made to wait like a real one, so the wait does not show whether the
    // name exists.
    EXPECT_TRUE(mustWait(login(nobody, "wrong11")));
}

TEST_F(ServerBounds, ABookChoiceMustNameABookOfTheCatalogueAndAShortName) {
    const Pupil pupil = registered("pupil53");
    const auto choose = [&](QJsonObject params) {
        params.insert("id", pupil.id);
        return command("set_bookid", params);
    };
    // A valid choice is stored first, so that a refused one below would have something to
    // overwrite.
    ASSERT_EQ(choose({{"bookId", 6}, {"curriculumId", 2}, {"bookName", "三年级上册"}})
                  .value("return_no")
                  .toString(),
              "0");
    const struct {
        const char* what;
        QJsonObject params;
    } cases[] = {
        {"a negative id", {{"bookId", -6}, {"curriculumId", 2}, {"bookName", "三年级上册"}}},
        {"an id that the catalogue lacks",
         {{"bookId", 999}, {"curriculumId", 2}, {"bookName", "三年级上册"}}},
        {"another book's curriculum", {{"bookId", 6}, {"curriculumId", 9}, {"bookName", "三年级上册"}}},
        {"a name one character too long",
         {{"bookId", 6}, {"curriculumId", 2}, {"bookName", QString(LONGEST_BOOK_NAME + 1, QChar(0x4E66))}}},
        {"a name of five megabytes",
         {{"bookId", 6}, {"curriculumId", 2}, {"bookName", QString(5'000'000, 'a')}}},
    };
    for (const auto& c : cases) {
        const QJsonObject reply = choose(c.params);
        // The fallback "0" makes a missing or non-text return_no fail the check instead of passing
        // as an error.
        EXPECT_NE(reply.value("return_no").toString("0"), "0") << c.what;
        EXPECT_FALSE(reply.value("return_message").toString().isEmpty()) << c.what;
    }
    // The choice was made by JSON command and is read back by gateway login, so this also shows
    // that both work on the same record.
    const AmfValue login =
        call("Student.login", AmfObject{{"name", pupil.name}, {"password", pupil.password}});
    EXPECT_EQ(login["results"]["student"]["bookId"].toInt(), 6);
    EXPECT_EQ(login["results"]["student"]["curriculumId"].toInt(), 2);
    EXPECT_EQ(login["results"]["student"]["bookName"].toText(), "三年级上册");
}

// Kept as a list, one entry for each message, so that length and line breaks can be checked
// message by message.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged.append(message);
}

TEST_F(ServerBounds, ALineBreakInARequestReachesTheLogEscapedOnOneShortLine) {
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepMessage);
    // %0A and %0D stand for a line feed and a carriage return, which the log must show as the
    // two-character escapes \n and \r.
    command("get_school%0A[warning] forged%0D", QByteArray("{}"));
    call("Student.get_version\n[warning] forged", AmfObject{});
    call("Student." + QString(60'000, 'x'), AmfObject{});
    qInstallMessageHandler(before);

    const QStringList forged = logged.filter("forged");
    // Must be an ASSERT, since the lines below index both entries.
    ASSERT_EQ(forged.size(), 2) << logged.join(" | ").toStdString();
    EXPECT_TRUE(forged[0].contains(R"(get_school\n[warning] forged\r)")) << forged[0].toStdString();
    EXPECT_TRUE(forged[1].contains(R"(Student.get_version\n[warning] forged)")) << forged[1].toStdString();
    // "Student." and 60,000 letters make 60,008 characters; with 59,808 reported as left out, 200
    // of them were kept.
    EXPECT_EQ(logged.filter("(59808 more characters)").size(), 1);
    for (const QString& message : logged) {
        EXPECT_FALSE(message.contains('\n') || message.contains('\r')) << message.toStdString();
        EXPECT_LT(message.size(), 400) << message.left(400).toStdString();
    }
}

/// Address space for a while: the process may take `room` bytes more than it holds now, and no more.
class AddressSpaceRoom {
public:
    explicit AddressSpaceRoom(qint64 room) {
        getrlimit(RLIMIT_AS, &before_);
        QFile statm("/proc/self/statm");
        statm.open(QIODevice::ReadOnly);
        // The first field of statm is the size of the process's address space in pages. With
        // 50,000 pages of 4096 bytes and 400 MiB of room, the limit becomes 204,800,000 +
        // 419,430,400 = 624,230,400 bytes.
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        rlimit limit = before_;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        limit.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + room);
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceRoom() { setrlimit(RLIMIT_AS, &before_); }
    // A copy would restore the saved limit a second time, possibly while another object still
    // relies on its own.
    AddressSpaceRoom(const AddressSpaceRoom&) = delete;
    AddressSpaceRoom& operator=(const AddressSpaceRoom&) = delete;

private:
    rlimit before_{};
};

TEST_F(ServerBounds, AFormOfMillionsOfEmptyFieldsIsReadInLittleMoreThanItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any bound";
#endif
    // Seven million fields within the bound of one request, which read as a list of them took 700 MB.
    const QByteArray body = "cmd=get_school_auto&params=%7B%7D&" + QByteArray("a&").repeated(7'000'000);
    ASSERT_LT(body.size(), LARGEST_REQUEST - 1024);
    HttpResponse response;
    {
        // The server runs in this process, so the limit covers its work as well as the client's.
        // The block ends before the checks, which lifts the limit before any failure text is
        // built.
        const AddressSpaceRoom room(qint64(400) << 20);
        response = send({.url = address().resolved(QUrl("newpoint/")),
                         .method = "POST",
                         .body = body,
                         .contentType = "application/x-www-form-urlencoded"});
    }
    ASSERT_TRUE(response.ok()) << response.status << " " << response.body.left(100).constData();
    EXPECT_EQ(QJsonDocument::fromJson(response.body)["return_no"].toString(), "0")
        << response.body.left(100).constData();
}
