/*
 * Tests the JSON client against scripted loopback peers on two levels. The lower one is DVConnect,
 * which posts a form and hands a DVConnectVO to a callback; the upper one is a proxy, which turns
 * an accepted record into an event for its listener. A test scripts the peer, makes a call, lets
 * settle() finish the pending work, then compares what the peer recorded with what the callback or
 * listener collected. DVConnect, Settings and ProxyBase::loading are shared by the whole process,
 * so tests check that no call stays pending, and the proxy fixture sets the server and the loading
 * callbacks anew each time.
 */
#include "peers.h"
#include "platform/net/http.h"
#include "platform/system/settings.h"
#include "remote/dv_connect.h"
#include "remote/proxy_base.h"
#include "support/net/raw_peer.h"
#include "support/waiting.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::test;

namespace {

// Gives back each record the callback received, not just the last, so that callers can check it
// ran exactly once. The callback writes into a local by reference, so settle() has to come before
// the return.
std::vector<DVConnectVO> callAndWait(const QUrl& server, const QString& command,
                                     const QJsonObject& params = {}) {
    std::vector<DVConnectVO> completed;
    const Owner owner;
    DVConnect::getInstance().call(
        server, command, owner, [&](const DVConnectVO& vo) { completed.push_back(vo); }, params);
    settle();
    return completed;
}

TEST(DVConnectTest, PostsTheFormAndNumbersTheCalls) {
    JsonPeer peer;
    const Owner owner;
    const QUrl address = peer.base().resolved(QUrl("newpoint/get_school"));
    const int first = DVConnect::getInstance().call(address, "get_school", owner, {});
    // The name holds a blank, a "+" and an "&". In a form "+" means a blank and "&" starts the
    // next field, so the text comes back whole only if the client percent-encodes both.
    const int second = DVConnect::getInstance().call(address, "get_school", owner, {},
                                                     QJsonObject{{"name", "北京 第一+小学&"}, {"page", 2}});
    settle();
    // Compares the two numbers with each other and not with a constant, since the counter belongs
    // to a singleton that other tests also use.
    EXPECT_EQ(second, first + 1);
    ASSERT_EQ(peer.requests.size(), 2u);
    EXPECT_EQ(peer.requests[0].path, "get_school");
    EXPECT_EQ(peer.requests[0].cmd, "get_school");
    // A missing field and an empty one both read as "", so the peer's flag is needed to prove that
    // the field was sent.
    EXPECT_TRUE(peer.requests[0].hasAppid);
    EXPECT_EQ(peer.requests[0].appid, "");
    EXPECT_EQ(peer.requests[0].params, "{}");
    // Compares parsed objects, which leaves key order and spacing in the sent text open.
    EXPECT_EQ(QJsonDocument::fromJson(peer.requests[1].params.toUtf8()).object(),
              (QJsonObject{{"name", "北京 第一+小学&"}, {"page", 2}}));
    EXPECT_EQ(DVConnect::getInstance().pendingCalls(), 0);
}

// One row of the table below: the body the peer sends and what the record must then hold.
// errorNumber comes last and has a default, so rows without an error number can leave it out.
struct Reply {
    const char* name;
    QByteArray body;
    bool result;
    QString error;
    int errorType;
    QJsonValue params;
    int errorNumber = 0;
};

class DVConnectReplyTest : public testing::TestWithParam<Reply> {};

TEST_P(DVConnectReplyTest, FillsTheRecord) {
    const Reply& reply = GetParam();
    JsonPeer peer;
    peer.answer = [&](const auto&) { return Answer{.body = reply.body}; };
    const auto completed = callAndWait(peer.base().resolved(QUrl("newpoint/download")), "download");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].sendCommand, "download");
    EXPECT_EQ(completed[0].returnResult, reply.result);
    EXPECT_EQ(completed[0].returnError, reply.error);
    EXPECT_EQ(completed[0].returnErrorType, reply.errorType);
    EXPECT_EQ(completed[0].returnParams, reply.params);
    EXPECT_EQ(completed[0].returnErrorNumber, reply.errorNumber);
}

// A body that parses to an object is kept whole in returnParams; any other body is kept as text
// with type 2. An "err" member makes the result false, and a non-string one becomes text:
// {"code":1} is reported as the string {"code":1}, and 5 as "5". A "type" of "3" counts as 3,
// while 1e20 and -1e300 fit no int and give 0. The row name becomes the test's suffix, so it must
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, DVConnectReplyTest,
    testing::Values(Reply{"empty_object", "{}", true, "", 0, QJsonObject()},
                    Reply{"envelope", R"({"return_no":"0","return_message":[1]})", true, "", 0,
                          QJsonObject{{"return_no", "0"}, {"return_message", QJsonArray{1}}}},
                    Reply{"own_error", R"({"err":"bad","err_num":5,"type":1})", false, "bad", 1,
                          QJsonObject{{"err", "bad"}, {"err_num", 5}, {"type", 1}}, 5},
                    Reply{"not_json", "<html>", false, "system_format_error", 2, "<html>"},
                    Reply{"empty_body", "", false, "system_format_error", 2, ""},
                    Reply{"error_object", R"({"err":{"code":1}})", false, R"({"code":1})", 0,
                          QJsonObject{{"err", QJsonObject{{"code", 1}}}}},
                    Reply{"error_list", R"({"err":["busy"]})", false, R"(["busy"])", 0,
                          QJsonObject{{"err", QJsonArray{"busy"}}}},
                    Reply{"error_number", R"({"err":5,"type":"3"})", false, "5", 3,
                          QJsonObject{{"err", 5}, {"type", "3"}}},
                    Reply{"numbers_out_of_range", R"({"err_num":1e20,"type":-1e300})", true, "", 0,
                          QJsonObject{{"err_num", 1e20}, {"type", -1e300}}},
                    Reply{"nested_past_the_parser", QByteArray(5000, '[') + QByteArray(5000, ']'), false,
                          "system_format_error", 2, QString(5000, '[') + QString(5000, ']')},
                    Reply{"bare_number", "5", false, "system_format_error", 2, "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks both sides of the limit. After two drops the third connection brings the body and the
// call succeeds; after three it fails. With five drops the peer would break off two more, yet the
// count stays at three, so it is the client that stops.
TEST(DVConnectTest, TriesThreeTimesWhenTheConnectionFails) {
    struct Case {
        int drops;
        bool result;
        int connections;
    };
    for (const Case& c : {Case{2, true, 3}, Case{3, false, 3}, Case{5, false, 3}}) {
        // A new peer for each case, because its connection count starts at zero and decides which
        // connections are dropped.
        DroppingPeer peer(c.drops, R"({"return_no":"0"})");
        const auto completed = callAndWait(peer.base().resolved(QUrl("newpoint/get_school")), "get_school");
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].returnResult, c.result) << c.drops;
        EXPECT_EQ(peer.connections(), c.connections) << c.drops;
        if (!c.result) {
            EXPECT_EQ(completed[0].returnError, DVConnectVO::IO_ERROR);
            EXPECT_EQ(completed[0].returnErrorType, 2);
            // A failed connection leaves an empty object here, whereas an unreadable body leaves
            // its text; both have error type 2.
            EXPECT_EQ(completed[0].returnParams, QJsonObject());
        }
    }
}

TEST(DVConnectTest, EndsEachAttemptAtAnEndlessReplyAndGivesUpAfterThree) {
    RawPeer peer;
    peer.answer("newpoint/get_school",
                {.bytes = RawPeer::head(200, std::nullopt, "application/json") + "{\"return_message\":\"",
                 .endless = true});
    const auto completed = callAndWait(QUrl(peer.url("newpoint/get_school")), "get_school");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_FALSE(completed[0].returnResult);
    EXPECT_EQ(completed[0].returnError, DVConnectVO::IO_ERROR);
    EXPECT_EQ(peer.requests(), 3);
    // The peer may notice the last hang-up after the callback has run, so its byte count is read
    // once no connection is open.
    ASSERT_TRUE(spinUntil([&] { return peer.open() == 0; }));
    // Each attempt may go 32 * (1 << 20) = 33,554,432 bytes past the bound, which leaves room for
    // data written by the peer but not yet read by the client. The sum covers all three attempts.
    EXPECT_LT(peer.written(), 3 * (HttpRequest::MAX_REPLY_BYTES + 32 * (1 << 20)));
    EXPECT_EQ(DVConnect::getInstance().pendingCalls(), 0);
}

// Each round waits until the attempt has reached the peer and then moves the clock by one idle
// time-out, which ends that attempt and starts the next. Advancing earlier could spend the time
// before the attempt is under way. The callback must stay silent until the third time-out.
TEST(DVConnectTest, GivesUpOnAStalledServiceAfterThreeIdleTimeOuts) {
    JsonPeer peer;
    peer.answer = [](const auto&) { return Answer::stalled(); };
    std::vector<DVConnectVO> completed;
    const Owner owner;
    const ExpectedStall stall;
    DVConnect::getInstance().call(peer.base().resolved(QUrl("newpoint/get_school")), "get_school", owner,
                                  [&](const DVConnectVO& vo) { completed.push_back(vo); });
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(spinUntil([&] { return peer.requests.size() == attempt; }));
        EXPECT_TRUE(completed.empty());
        // Takes the default of HttpRequest, so the test follows if that value changes.
        Clock::advance(HttpRequest().idleTimeout);
    }
    settle();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].returnError, DVConnectVO::IO_ERROR);
    EXPECT_EQ(peer.requests.size(), 3u);
}

/// A proxy like the school list's: the reply's rows become names.
class NamesProxy : public ProxyBase {
public:
    void send(const QJsonObject& obj, const QString& funcname) override {
        command = funcname;
        call(
            funcname, [this](const DVConnectVO& vo) { received(vo); }, obj);
    }

    QString command;

private:
    // Nothing is announced when accept() returns no envelope. An accepted envelope without rows
    // still announces an empty list, and a row without a name adds an empty string, since Qt's
    // JSON getters return empty values for missing members.
    void received(const DVConnectVO& vo) {
        const auto envelope = accept(vo);
        if (!envelope)
            return;
        QStringList names;
        for (const QJsonValue& row : envelope->return_message.toArray())
            names.append(row["name"].toString());
        announce(names);
    }
};

class ProxyTest : public testing::Test {
protected:
    void SetUp() override {
        Settings::setServer(peer.base());
        // These callbacks are static but capture the fixture, so TearDown has to clear them before
        // the fixture is destroyed.
        ProxyBase::loading = {[this](int, const QString& text, bool server) {
                                  ++shown;
                                  EXPECT_EQ(text, "正在加载...");
                                  EXPECT_TRUE(server);
                              },
                              [this](int) { ++closed; }};
        proxy.addEventListener(ProxyBase::RECEIVE_DATA, listener, [this](const DataEvent& event) {
            EXPECT_EQ(event.type, "RECEIVE_DATA");
            // A payload of another type becomes {"?"}, which fails the comparison in the test
            // instead of dereferencing a null pointer.
            received.push_back(event.get<QStringList>() ? *event.get<QStringList>() : QStringList{"?"});
        });
        command.setProxy(&proxy);
    }
    void TearDown() override { ProxyBase::loading = {}; }

    JsonPeer peer;
    NamesProxy proxy;
    CommandBase command;
    Owner listener;
    std::vector<QStringList> received;
    int shown = 0;
    int closed = 0;
};

// Here return_no decides: "0" and 0 pass, while "1", a missing number and unreadable text do not.
// The "busy" row passes despite its "err" member, for which DVConnect reports a false result. It
// expects an empty list, which is one event, unlike nullopt, which is none.
TEST_F(ProxyTest, PassesOnlyASuccessfulReplyToTheScreen) {
    struct Case {
        const char* body;
        std::optional<QStringList> names;
    };
    const Case cases[] = {
        {R"({"return_no":"0","return_message":[{"name":"一小"},{"name":"二小"}]})",
         QStringList{"一小", "二小"}},
        {R"({"return_no":0,"return_message":[{"name":"三小"}]})", QStringList{"三小"}},
        {R"({"return_no":"1","return_message":[{"name":"四小"}]})", std::nullopt},
        {R"({"return_message":[{"name":"五小"}]})", std::nullopt},
        {R"({"return_no":"0","err":"busy","return_message":[]})", QStringList{}},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        received.clear();
        peer.answer = [&](const auto&) { return Answer{.body = c.body}; };
        command.call({{"id", 0}}, SeverInterfaceName::GET_SCHOOL);
        settle();
        // Holds for refused replies too: whatever the outcome, a call that opened the loading
        // notice must close it.
        EXPECT_EQ(shown, closed);
        if (c.names) {
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0], *c.names);
        } else {
            EXPECT_TRUE(received.empty());
        }
    }
    EXPECT_EQ(peer.requests.back().path, "get_school");
    EXPECT_EQ(shown, int(std::size(cases)));
}

TEST_F(ProxyTest, NotesATransportFailureUntilTheNextCallSucceeds) {
    {
        // Three drops use up all three attempts of one call, so the call has ended by the time
        // this peer is destroyed at the end of the block.
        DroppingPeer dropping(3, "");
        Settings::setServer(dropping.base());
        command.call({}, SeverInterfaceName::SET_BOOK_ID);
        settle();
    }
    EXPECT_FALSE(proxy.isConnect);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(closed, 1);
    Settings::setServer(peer.base());
    command.call({}, SeverInterfaceName::SET_BOOK_ID);
    settle();
    EXPECT_TRUE(proxy.isConnect);
    // One event with an empty list: the failed call added none, and the default answer of JsonPeer
    // has no rows.
    EXPECT_EQ(received, std::vector<QStringList>{QStringList{}});
}

// Two calls on one proxy whose replies arrive in reverse order. The first is held at the peer
// until the second has been announced; its reply must then change neither the events nor coreVO.
TEST_F(ProxyTest, DropsTheLateReplyToASupersededCall) {
    peer.answer = [](const JsonPeer::Request& request) {
        return request.cmd == "get_school_auto"
                   ? Answer::stalled()
                   : Answer{.body = R"({"return_no":"0","return_message":[{"name":"新"}]})"};
    };
    {
        const ExpectedStall stall;
        command.call({{"name", "旧"}}, SeverInterfaceName::GET_SCHOOL_AUTO);
        command.call({{"name", "新"}}, SeverInterfaceName::GET_SCHOOL);
        // Both conditions are needed: the new reply has arrived and the old request is held.
        // Releasing before that would not prove the order.
        ASSERT_TRUE(spinUntil([&] { return !received.empty() && peer.stalledCount() == 1; }));
        peer.release(Answer{.body = R"({"return_no":"0","return_message":[{"name":"旧"}]})"});
    }
    settle();
    EXPECT_EQ(received, std::vector<QStringList>{QStringList{"新"}});
    // Each call shows the loading notice, but the superseded one does not close it, hence two
    // against one.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(proxy.coreVO.return_message, QJsonValue(QJsonArray{QJsonObject{{"name", "新"}}}));
    EXPECT_EQ(DVConnect::getInstance().pendingCalls(), 0);
}

// Covers a command that never had a proxy and one whose proxy has been destroyed. In the second
// case the command must notice that its target is gone, as nobody resets it.
TEST_F(ProxyTest, ACommandWithoutItsProxyDoesNothing) {
    CommandBase alone;
    alone.call({}, SeverInterfaceName::GET_SCHOOL);
    {
        NamesProxy shortLived;
        alone.setProxy(&shortLived);
    }
    alone.call({}, SeverInterfaceName::GET_SCHOOL);
    settle();
    EXPECT_TRUE(peer.requests.empty());
    EXPECT_EQ(shown, 0);
}

TEST_F(ProxyTest, TheBaseAnnouncesAnEmptyReceiveData) {
    ProxyBase base;
    int announced = 0;
    base.addEventListener(ProxyBase::RECEIVE_DATA, listener, [&](const DataEvent& event) {
        EXPECT_FALSE(event.data.has_value());
        ++announced;
    });
    // The event is counted without settle(), so the base must announce it before send() returns.
    base.send({});
    EXPECT_EQ(announced, 1);
}

} // namespace
