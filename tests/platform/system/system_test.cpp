/*
 * Checks the key-value store, the native extension contexts and the HTTP client's behaviour over
 * time. The HTTP tests talk to servers on the loopback address that share the test's event loop,
 * so nothing is answered until a test waits. They wait in two ways: spinUntil lets real network
 * traffic happen, while wait and waitUntil let the app's clock run. Time-outs are measured on that
 * clock, which is why a test first spins until the request has reached the server.
 */
#include "platform/net/http.h"
#include "platform/system/extension.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "support/waiting.h"

#include <QHttpServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gmock/gmock.h>

#include <optional>

namespace oralnest {
namespace {

using testing::ElementsAre;

TEST(KeyValueStore, KeepsValuesAcrossARestartAndForgetsRemovedKeys) {
    KeyValueStore::named("GradeScreen").setValue("grade", QVariantList{3, 2});
    KeyValueStore::named("oralnest").setValue("isShowIcon", false);
    // Setting an invalid QVariant is how a key is removed.
    KeyValueStore::named("oralnest").setValue("isShowIcon", QVariant());
    // Drops the stores held in memory, so the reads below have to come from what was saved.
    KeyValueStore::reset();
    EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{3, 2}));
    EXPECT_FALSE(KeyValueStore::named("oralnest").value("isShowIcon").isValid());
}

TEST(KeyValueStore, ReadsADamagedFileAsEmpty) {
    QFile file(Folders::storage().filePath("settings/HomeScreen.json"));
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off before the value, so the key is there but the JSON does not parse.
    file.write("{\"time\": ");
    file.close();
    KeyValueStore::reset();
    EXPECT_FALSE(KeyValueStore::named("HomeScreen").value("time").isValid());
}

// "shout" raises a status and returns an invalid QVariant, as an unknown name does.
// QVariantList::value also gives an invalid QVariant when there is no argument, so an empty list
// is no error.
class Echo : public NativeExtension {
public:
    QVariant call(const QString& name, const QVariantList& arguments) override {
        if (name == "shout")
            status("shouted", arguments.value(0).toString());
        return name == "echo" ? arguments.value(0) : QVariant();
    }
};

TEST(ExtensionContext, CallsTheRegisteredNativeSideAndDeliversItsStatus) {
    EXPECT_EQ(ExtensionContext::createExtensionContext("test.Echo"), nullptr);
    ExtensionContext::registerExtension("test.Echo", [] { return std::make_unique<Echo>(); });
    const auto context = ExtensionContext::createExtensionContext("test.Echo");
    ASSERT_NE(context, nullptr);
    std::vector<QString> levels;
    context->addEventListener(ExtensionContext::STATUS, Owner::app(), [&](const StatusEvent& event) {
        levels.push_back(event.code + ":" + event.level);
    });
    EXPECT_EQ(context->call("echo", {42}).toInt(), 42);
    EXPECT_FALSE(context->call("unknown").isValid());
    context->call("shout", {"loud"});
    // No events are run after the call, so the listener has to be called before call returns.
    EXPECT_THAT(levels, ElementsAre("shouted:loud"));
}

class HttpTest : public testing::Test {
protected:
    void SetUp() override {
        server.route("/echo", [](const QHttpServerRequest& request) { return request.body(); });
        server.route("/missing",
                     [] { return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound); });
        // Moving the responder out of the handler keeps it alive with nothing written, so the
        // request stays open.
        server.route("/stall", [this](const QHttpServerRequest&, QHttpServerResponder&& responder) {
            stalled.emplace(std::move(responder));
        });
        // The server takes the listener over.
        listener = new QTcpServer();
        // No port is given, so the system picks a free one, and url reads it back from the
        // listener.
        ASSERT_TRUE(listener->listen(QHostAddress::LocalHost));
        server.bind(listener);
    }

    QUrl url(const QString& path) const {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(listener->serverPort()).arg(path));
    }

    QHttpServer server;
    QTcpServer* listener = nullptr;
    // Ties the expected stall to the unanswered request, so both begin and end together.
    struct Stalled {
        explicit Stalled(QHttpServerResponder&& responder) : responder(std::move(responder)) {}
        QHttpServerResponder responder;
        test::ExpectedStall stall;
    };
    // Declared after server, so it is destroyed first, while the server still exists.
    std::optional<Stalled> stalled;
};

TEST_F(HttpTest, PostsAFormAndReportsAFailedStatus) {
    std::optional<HttpResponse> echo, missing;
    Http::postForm(url("/echo"), {{"cmd", "get school"}, {"params", "{\"a\":\"&=\"}"}}, Owner::app(),
                   [&](const HttpResponse& response) { echo = response; });
    Http::get(url("/missing"), Owner::app(), [&](const HttpResponse& response) { missing = response; });
    ASSERT_TRUE(test::waitUntil([&] { return echo && missing; }));
    EXPECT_TRUE(echo->ok());
    // The & and = inside the value have to arrive as %26 and %3D, or they would read as field
    // separators; the space becomes a plus.
    EXPECT_EQ(echo->body, "cmd=get+school&params=%7B%22a%22%3A%22%26%3D%22%7D");
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status, 404);
}

TEST_F(HttpTest, EndsAStalledCallByTheIdleTimeOutOnTheAppsClock) {
    std::optional<HttpResponse> response;
    const Millis start = Clock::elapsed();
    Http::send({.url = url("/stall"), .idleTimeout = 10s}, Owner::app(),
               [&](const HttpResponse& answer) { response = answer; });
    // The clock must not move before the request has arrived, or the exact 10s below would not
    // hold.
    ASSERT_TRUE(test::spinUntil([&] { return stalled.has_value(); }));
    ASSERT_TRUE(test::waitUntil([&] { return response.has_value(); }));
    EXPECT_TRUE(response->timedOut);
    EXPECT_EQ(Clock::elapsed() - start, 10s);
}

/// A peer that never answers and, like a slow network, takes a request in only some real time after the
/// connection.
class SlowSilentPeer {
public:
    SlowSilentPeer() {
        listener_.listen(QHostAddress::LocalHost);
        QObject::connect(&listener_, &QTcpServer::newConnection, [this] {
            connection_.reset(listener_.nextPendingConnection());
            QObject::connect(connection_.get(), &QTcpSocket::readyRead, [this] { take(); });
            // Data that came during the 200 ms has already signalled readyRead in vain, so take is
            // called once by hand. With the socket as context, the timer dies with it.
            QTimer::singleShot(200, connection_.get(), [this] {
                reading_ = true;
                take();
            });
        });
    }
    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/").arg(listener_.serverPort())); }
    qint64 received() const { return received_; }

private:
    void take() {
        if (reading_)
            received_ += connection_->readAll().size();
    }

    QTcpServer listener_;
    // Qt makes the socket a child of the listener. Being declared after listener_, it is deleted
    // first and leaves its parent, so it is not deleted twice.
    std::unique_ptr<QTcpSocket> connection_;
    bool reading_ = false;
    // Counts the request's head as well as its body.
    qint64 received_ = 0;
    test::ExpectedStall unanswered_;
};

TEST_F(HttpTest, CountsTheIdleTimeOutOfAnUnansweredPostFromItsLastByteSent) {
    const SlowSilentPeer peer;
    const QByteArray body(16 << 20, 'x'); // more than the connection's buffers hold
    std::optional<HttpResponse> response;
    const Millis start = Clock::elapsed();
    Http::send({.url = peer.url(), .method = "POST", .body = body, .idleTimeout = 10s}, Owner::app(),
               [&](const HttpResponse& answer) { response = answer; });
    // Half the time-out passes here. If the upload finished only afterwards and restarted the
    // count, the end would come at 15s, beyond the 5s plus 6s this test waits; counted from the
    // start it comes at 10s.
    test::wait(5s);
    ASSERT_TRUE(test::spinUntil([&] { return peer.received() >= body.size(); }));
    EXPECT_FALSE(response);
    ASSERT_TRUE(test::waitUntil([&] { return response.has_value(); }, 6s))
        << "virtual time ran ahead of the request going out, which then restarted the time-out";
    EXPECT_TRUE(response->timedOut);
    EXPECT_EQ(Clock::elapsed() - start, 10s);
}

TEST_F(HttpTest, CallsNoOneBackAfterTheOwnerHasGoneOrTheCallWasCancelled) {
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    Http::get(url("/echo"), *owner, [&](const HttpResponse&) { ++calls; });
    const HttpCall cancelled = Http::get(url("/echo"), Owner::app(), [&](const HttpResponse&) { ++calls; });
    // No events have run since the requests were made, so neither can have been answered yet.
    owner.reset();
    cancelled.cancel();
    EXPECT_FALSE(cancelled.running());
    // Gives a late answer time to arrive; without this wait the count would be zero in any case.
    test::wait(1s);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace oralnest
