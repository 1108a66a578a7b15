/*
 * Runs Http::send against a RawPeer that sends hand-written bytes, to pin down where an answer
 * counts as whole, cut short or too long. The parameterized tests ask for the same answer twice at
 * once, into memory and into a file, and expect the same verdict from both. Requests end through
 * callbacks, so a test has to spin until the response is set before it looks at it. The last test
 * sends requests of its own, to see the file while the answer is still on its way.
 */
#include "platform/net/http.h"
#include "support/environment.h"
#include "support/net/raw_peer.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

#include <optional>

namespace oralnest {
namespace {

using test::RawPeer;

constexpr qint64 MEGABYTE = 1 << 20;

// Each call counts up, so two tests asking for "body.bin" get different folders, such as
// http-1/body.bin and http-2/body.bin. Only the path is built here; the caller has to create the
// folder before a request can save into it.
QString scratchFile(const QString& name) {
    static int made = 0;
    return test::scratchDir().filePath(QString("http-%1/%2").arg(++made).arg(name));
}

/// One call to the peer's answer, into memory or into a file, waited for to its end.
struct Call {
    // Empty until the request has ended, well or badly; reading it earlier is undefined.
    std::optional<HttpResponse> response;
    qint64 largestProgress = 0;

    // Both callbacks capture this, so a Call has to stay where it is until its request has ended.
    Call(const RawPeer& peer, qint64 maxBytes = HttpRequest::MAX_REPLY_BYTES, const QString& saveTo = {}) {
        Http::send(
            {.url = peer.url("answer"), .maxBytes = maxBytes, .saveTo = saveTo}, Owner::app(),
            [this](const HttpResponse& answer) { response = answer; },
            [this](qint64 received, qint64) { largestProgress = std::max(largestProgress, received); });
    }
    bool ended() const { return response.has_value(); }
};

// Ends with the blank line that closes the headers, so callers append chunks directly.
QByteArray chunkedHead() {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
}

struct Ending {
    const char* name;
    QByteArray bytes;
    /// The body when the answer is whole; nothing when it is cut short.
    std::optional<QByteArray> body;

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class HttpEndingTest : public testing::TestWithParam<Ending> {};

TEST_P(HttpEndingTest, AnAnswerCutShortIsAFailureInMemoryAndInAFile) {
    const Ending& ending = GetParam();
    RawPeer peer;
    peer.answer("answer", {.bytes = ending.bytes});
    const QString file = scratchFile("body.bin");
    QDir().mkpath(QFileInfo(file).path());
    Call inMemory(peer);
    Call inFile(peer, HttpRequest::MAX_REPLY_BYTES, file);
    ASSERT_TRUE(test::spinUntil([&] { return inMemory.ended() && inFile.ended(); }));
    EXPECT_EQ(inMemory.response->ok(), ending.body.has_value()) << inMemory.response->error.toStdString();
    EXPECT_EQ(inFile.response->ok(), ending.body.has_value()) << inFile.response->error.toStdString();
    // Holds for whole answers too: with saveTo the bytes go to the file and never to the response.
    EXPECT_TRUE(inFile.response->body.isEmpty());
    if (ending.body) {
        EXPECT_EQ(inMemory.response->body, *ending.body);
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), *ending.body);
    } else {
        EXPECT_FALSE(inMemory.response->error.isEmpty());
        // A failed call has to take its partial file away, however far the body had come.
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A case without a third value expects failure; the empty answer passes "" instead, which is a set
// body of no bytes and so a success. With no length given, the close itself marks the end. Chunk
// sizes are hexadecimal: "400" promises 1024 bytes and 100 follow. The last case delivers its
// chunk in full but lacks the closing chunk of size 0, so it is still cut short.
INSTANTIATE_TEST_SUITE_P(
    Endings, HttpEndingTest,
    testing::Values(Ending{"whole_with_its_length", RawPeer::head(200, 4) + "body", "body"},
                    Ending{"whole_up_to_the_close", RawPeer::head(200, std::nullopt) + "body", "body"},
                    Ending{"whole_in_chunks", chunkedHead() + "4\r\nbody\r\n0\r\n\r\n", "body"},
                    Ending{"empty_with_its_length", RawPeer::head(200, 0), ""},
                    Ending{"cut_before_the_status_line", ""},
                    Ending{"cut_after_the_status_line", "HTTP/1.1 200 OK\r\n"},
                    Ending{"cut_in_the_headers",
                           "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConte"},
                    Ending{"cut_after_the_headers_before_the_body", RawPeer::head(200, 1000)},
                    Ending{"cut_in_the_body", RawPeer::head(200, 1000) + QByteArray(500, 'x')},
                    Ending{"cut_in_the_chunks", chunkedHead() + "400\r\n" + QByteArray(100, 'x')},
                    Ending{"cut_between_the_chunks", chunkedHead() + "4\r\nbody\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Excess {
    const char* name;
    RawPeer::Answer answer;
    qint64 maxBytes = HttpRequest::MAX_REPLY_BYTES;
    // Compared with the response's error as a whole, so a change of wording in the client has to
    // be repeated here.
    QString reason;

    friend void PrintTo(const Excess& excess, std::ostream* out) { *out << excess.name; }
};

class HttpBoundTest : public testing::TestWithParam<Excess> {};

TEST_P(HttpBoundTest, AReplyPastItsBoundFailsAndItsRequestEnds) {
    const Excess& excess = GetParam();
    RawPeer peer;
    peer.answer("answer", excess.answer);
    const QString file = scratchFile("body.bin");
    QDir().mkpath(QFileInfo(file).path());
    Call inMemory(peer, excess.maxBytes);
    Call inFile(peer, excess.maxBytes, file);
    ASSERT_TRUE(test::spinUntil([&] { return inMemory.ended() && inFile.ended(); }));
    for (const Call* call : {&inMemory, &inFile}) {
        EXPECT_FALSE(call->response->ok());
        EXPECT_EQ(call->response->error, excess.reason);
        EXPECT_TRUE(call->response->body.isEmpty());
        // Progress may overshoot the bound by what arrives in one go, hence the slack of 2 MB.
        EXPECT_LE(call->largestProgress, excess.maxBytes + 2 * MEGABYTE);
    }
    EXPECT_FALSE(QFile::exists(file));
    // Both connections are closed, so the peer stops sending: what it wrote stays near the bound.
    ASSERT_TRUE(test::spinUntil([&] { return peer.open() == 0; }));
    // One request for each Call: a reply that is too long must not be asked for again.
    EXPECT_EQ(peer.requests(), 2);
    // The peer counts both connections together, hence the factor of two. It can write more than
    // the client reads, as buffers on the way take bytes too; the 16 MB allow for that.
    EXPECT_LT(peer.written(), 2 * (excess.maxBytes + 16 * MEGABYTE));
}

const QString PASSES_THE_BOUND =
    QString("the reply passes the %1 bytes allowed").arg(HttpRequest::MAX_REPLY_BYTES);

// Initializers go by position, so the bound is given even where it equals the default, because the
// reason follows it. An announced length one past the bound is refused with a reason of its own,
// while the others fail once the bytes received pass the bound, as 4097 do with 4096 allowed.
INSTANTIATE_TEST_SUITE_P(
    Excesses, HttpBoundTest,
    testing::Values(Excess{"endless_without_a_length",
                           {.bytes = RawPeer::head(200, std::nullopt), .endless = true},
                           HttpRequest::MAX_REPLY_BYTES,
                           PASSES_THE_BOUND},
                    Excess{"endless_in_chunks",
                           {.bytes = chunkedHead(), .endless = true, .chunked = true},
                           HttpRequest::MAX_REPLY_BYTES,
                           PASSES_THE_BOUND},
                    Excess{"announced_beyond_the_bound",
                           {.bytes = RawPeer::head(200, HttpRequest::MAX_REPLY_BYTES + 1), .endless = true},
                           HttpRequest::MAX_REPLY_BYTES,
                           QString("the reply announces %1 bytes, more than the %2 allowed")
                               .arg(HttpRequest::MAX_REPLY_BYTES + 1)
                               .arg(HttpRequest::MAX_REPLY_BYTES)},
                    Excess{"one_byte_past_a_bound_of_the_call",
                           {.bytes = RawPeer::head(200, std::nullopt) + QByteArray(4097, 'x')},
                           4096,
                           "the reply passes the 4096 bytes allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the 4097 byte case above: the bound itself is still allowed, so 4096 of 4096
// succeeds.
TEST(HttpBound, AReplyOfExactlyItsBoundArrivesWhole) {
    RawPeer peer;
    peer.answer("answer", {.bytes = RawPeer::head(200, std::nullopt) + QByteArray(4096, 'x')});
    Call call(peer, 4096);
    ASSERT_TRUE(test::spinUntil([&] { return call.ended(); }));
    EXPECT_TRUE(call.response->ok()) << call.response->error.toStdString();
    EXPECT_EQ(call.response->body.size(), 4096);
}

TEST(HttpSaveTo, WritesTheBodyToTheFileAsItArrivesAndRemovesItWhenCancelled) {
    // The tail differs from the filling, so a lost or misplaced end shows in the comparison. The
    // size is 3145731 bytes, which makes half 1572865.
    const QByteArray body = QByteArray(3 * MEGABYTE, 'p') + "end";
    const qint64 half = body.size() / 2;
    RawPeer peer;
    // The head announces the full size but only the first half follows, and hold keeps the answer
    // open until finish sends the rest.
    peer.answer("answer", {.bytes = RawPeer::head(200, body.size()) + body.left(half), .hold = true});
    const QString file = scratchFile("package.zip");
    QDir().mkpath(QFileInfo(file).path());
    std::optional<HttpResponse> response;
    {
        const test::ExpectedStall stall;
        Http::send({.url = peer.url("answer"), .saveTo = file}, Owner::app(),
                   [&](const HttpResponse& answer) { response = answer; });
        // Part of what came is in the file already; the writes go in pieces of their own size.
        ASSERT_TRUE(test::spinUntil([&] { return QFileInfo(file).size() >= half / 2; }));
        EXPECT_FALSE(response.has_value());
        peer.finish(body.mid(half));
        ASSERT_TRUE(test::spinUntil([&] { return response.has_value(); }));
    }
    EXPECT_TRUE(response->ok()) << response->error.toStdString();
    EXPECT_TRUE(response->body.isEmpty());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);

    // A call cancelled on its way leaves no file.
    peer.answer("answer", {.bytes = RawPeer::head(200, body.size()) + body.left(half), .hold = true});
    const QString cancelled = scratchFile("cancelled.zip");
    QDir().mkpath(QFileInfo(cancelled).path());
    const test::ExpectedStall stall;
    const HttpCall call = Http::send({.url = peer.url("answer"), .saveTo = cancelled}, Owner::app(),
                                     [&](const HttpResponse& answer) { response = answer; });
    ASSERT_TRUE(test::spinUntil([&] { return QFileInfo(cancelled).size() >= half / 2; }));
    // The file is checked right after this with no events run in between, so cancel itself has to
    // remove it. The connection may close later, which is why that is waited for.
    call.cancel();
    EXPECT_FALSE(QFile::exists(cancelled));
    ASSERT_TRUE(test::spinUntil([&] { return peer.open() == 0; }));
}

} // namespace
} // namespace oralnest
