/*
 * Follows ServiceManager's calls from the static method to the AMF request at the gateway, and
 * from the reply to the ServiceEvent that Messager delivers to the fixture's list. Replies that
 * are broken, endless or missing must end the call without an event, which pendingCalls() and the
 * empty list show together. Log checks search both the captured console and DebugLog, since a line
 * may reach either one. The server setting, message handler and student id are global, so tests
 * set them before the calls that depend on them. The last two tests use DebugLog without a server.
 */
#include "base/messager.h"
#include "peers.h"
#include "platform/net/http.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/debug_log.h"
#include "remote/service_manager.h"
#include "support/net/raw_peer.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::test;

namespace {

/// Every line of diagnostic output, whichever way it was written.
QStringList& consoleLines() {
    // Static because a Qt message handler is a plain function and cannot capture the fixture. No
    // test empties the list, so a check that some text is absent also covers earlier tests in the
    // same process.
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    consoleLines().append(message);
}

class ServiceManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Settings::setServer(peer.base());
        previous = qInstallMessageHandler(capture);
    }
    // The handler is global to the process, so the one found in SetUp is put back.
    void TearDown() override { qInstallMessageHandler(previous); }

    /// Every event of these types, in the order in which they came.
    void listen(std::initializer_list<EventType<ServiceEvent>> types) {
        // All types share one owner and one list, so a test sees the order across types and
        // notices an event of the wrong type.
        for (const auto& type : types)
            Messager::getInstance().addEventListener(
                type, listener, [this](const ServiceEvent& event) { events.push_back(event); });
    }

    /// Whether any line of the console or the remote-call log holds the text.
    static bool logged(const QString& text) {
        // Both places are searched, because a check that a text is absent proves little if it
        // skips one of them.
        for (const auto& line : DebugLog::getInstance().lines())
            if (line.text.contains(text))
                return true;
        return std::ranges::any_of(consoleLines(), [&](const QString& line) { return line.contains(text); });
    }

    GatewayPeer peer;
    Owner listener;
    std::vector<ServiceEvent> events;
    QtMessageHandler previous = nullptr;
};

// One call with the request it must send. The argument is compared as a whole, so a missing or
// extra member fails too. An empty event means that no announcement may follow.
struct Operation {
    const char* name;
    std::function<void()> call;
    QString service;
    AmfObject argument;
    std::optional<QString> event;
};

TEST_F(ServiceManagerTest, SendsEachOperationWithItsArgumentAndAnnouncesItsReply) {
    StateManager::studentId = 42;
    // The 999 milliseconds show how syncTime is made: the expected 1700000000 is cut to whole
    // seconds, where rounding would give 1700000001.
    Clock::useVirtualTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'999));
    const AmfValue upload = AmfObject{{"courseLog", AmfArray{}}};
    // setClass takes its memberId from StateManager (42), the others that send one from their
    // parameter (7). resetPassword receives the old password first but sends the new one as
    // "password"; a swap of the two strings would compile. Event names are compared letter by
    // letter, "getStudentCoplete" included.
    const Operation operations[] = {
        {"getVersion", [] { ServiceManager::getVersion("android", "1.0.7"); }, "Student.get_version",
         AmfObject{{"type", "android"}, {"version_id", "1.0.7"}, {"applicationId", 8}}, "getVersionComplete"},
        {"synchronize", [] { ServiceManager::synchronize(7, 1600000123); }, "Student.synchronize",
         AmfObject{{"memberId", 7}, {"syncTime", 1600000123.0}, {"applicationId", 8}}, "synchronizeComplete"},
        {"synchronizeUp", [&] { ServiceManager::synchronizeUp(7, upload); }, "Student.synchronize_up",
         AmfObject{{"memberId", 7}, {"data", upload}, {"applicationId", 8}, {"syncTime", 1700000000.0}},
         "synchronizeUpComplete"},
        {"setClass", [] { ServiceManager::setClass(3, 2); }, "Student.set_class",
         AmfObject{{"memberId", 42}, {"gradeId", 3}, {"classNo", 2}, {"applicationId", 8}}, std::nullopt},
        {"bindClass", [] { ServiceManager::bindClass(7, 1001); }, "Student.bind_class",
         AmfObject{{"memberId", 7}, {"classId", 1001}, {"applicationId", 8}}, "bindClassComplete"},
        {"setNickname", [] { ServiceManager::setNickname(7, "小明"); }, "Student.set_nickname",
         AmfObject{{"memberId", 7}, {"nickname", "小明"}}, "resetNicknameComplete"},
        {"resetPassword", [] { ServiceManager::resetPassword(7, "old-pw", "new-pw"); },
         "Student.reset_password",
         AmfObject{{"memberId", 7}, {"password", "new-pw"}, {"oldpassword", "old-pw"}},
         "resetPasswordComplete"},
        {"register", [] { ServiceManager::registerStudent("pupil01", "pw-1"); }, "Student.register",
         AmfObject{{"name", "pupil01"}, {"password", "pw-1"}, {"applicationId", 8}, {"type", 1}},
         "registerComplete"},
        {"login", [] { ServiceManager::login("pupil01", "pw-1"); }, "Student.login",
         AmfObject{{"name", "pupil01"}, {"password", "pw-1"}, {"applicationId", 8}}, "loginComplete"},
        {"getStudent", [] { ServiceManager::getStudent(7); }, "Student.get_student",
         AmfObject{{"memberId", 7}}, "getStudentCoplete"},
        {"download", [] { ServiceManager::download(7, 12); }, "Student.download",
         AmfObject{{"memberId", 7}, {"unitId", 12}, {"applicationId", 8}, {"packageSource", 1}},
         "downloadComplete"},
    };
    // SYNC is expected by no row. Listening to it as well makes a stray event break the count.
    listen({ServiceEvent::GET_VERSION_COMPLETE, ServiceEvent::SYNCHRONIZE_COMPLETE,
            ServiceEvent::SYNCHRONIZE_UP_COMPLETE, ServiceEvent::BIND_CLASS_COMPLETE,
            ServiceEvent::SET_NICKNAME_COMPLETE, ServiceEvent::RESET_PASSWORD_COMPLETE,
            ServiceEvent::REGISTER_COMPLETE, ServiceEvent::LOGIN_COMPLETE, ServiceEvent::GET_STUDENT_COMPLETE,
            ServiceEvent::DOWNLOAD_COMPLETE, ServiceEvent::SYNC});
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        peer.requests.clear();
        events.clear();
        // Set again in each round, because the line after the call changes it to 5.
        StateManager::studentId = 42;
        operation.call();
        StateManager::studentId = 5; // read at the moment of the call, not later
        settle();
        ASSERT_EQ(peer.requests.size(), 1u);
        EXPECT_EQ(peer.requests[0].service, operation.service);
        EXPECT_EQ(peer.requests[0].argument, AmfValue(operation.argument));
        if (!operation.event) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, *operation.event);
        // The peer echoes the service it was asked for, so this ties the event's data to this very
        // call.
        EXPECT_EQ(events[0].data["results"]["service"].toText(), operation.service);
        EXPECT_EQ(events[0].data["err_no"].toInt(), 0);
    }
    EXPECT_EQ(ServiceManager::pendingCalls(), 0);
}

// An err_no other than 0 is still a regular reply and is announced unchanged, so listeners have to
// look at err_no themselves.
TEST_F(ServiceManagerTest, AnnouncesAnErrorReplyWhole) {
    peer.answer = [](const auto&) {
        return GatewayPeer::result(AmfObject{{"err_no", 1}, {"err_msg", "密码错误"}, {"results", nullptr}});
    };
    listen({ServiceEvent::LOGIN_COMPLETE});
    ServiceManager::login("pupil01", "wrong");
    settle();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data["err_no"].toInt(), 1);
    EXPECT_EQ(events[0].data["err_msg"].toText(), "密码错误");
}

// Five ways to get no usable result: a fault, a body that is no envelope, an envelope cut to 30
// bytes, a valid envelope under status 500, and a result addressed to call 2 while the request was
// call 1. Each must end the call silently.
TEST_F(ServiceManagerTest, AnnouncesNothingForAFaultABrokenReplyOrAnErrorStatus) {
    const Answer answers[] = {
        GatewayPeer::fault("Server.Call", "没有这个服务"),
        Answer{.body = "<html>not an envelope</html>"},
        Answer{.body = GatewayPeer::result(AmfObject{{"err_no", 0}}).body.left(30)},
        Answer{.status = 500, .body = GatewayPeer::result(AmfObject{{"err_no", 0}}).body},
        Answer{.body = Amf::encodePacket({3, {}, {AmfMessage::result(2, AmfObject{{"err_no", 0}})}})},
    };
    listen({ServiceEvent::BIND_CLASS_COMPLETE});
    for (const Answer& answer : answers) {
        peer.answer = [&](const auto&) { return answer; };
        ServiceManager::bindClass(7, 1001);
        settle();
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(ServiceManager::pendingCalls(), 0);
    }
    // One request per answer: these calls are not repeated, unlike the JSON client's failed
    // connections, which are tried three times.
    EXPECT_EQ(peer.requests.size(), std::size(answers));
}

// The login is held while the later getStudent is answered, so the events come in the reverse
// order of the calls. The results 1 and 2 show that each reply reached its own event.
TEST_F(ServiceManagerTest, KeepsOverlappingCallsApart) {
    peer.answer = [](const GatewayPeer::Request& request) {
        return request.service == "Student.login"
                   ? Answer::stalled()
                   : GatewayPeer::result(AmfObject{{"err_no", 0}, {"results", 2}});
    };
    listen({ServiceEvent::LOGIN_COMPLETE, ServiceEvent::GET_STUDENT_COMPLETE});
    {
        const ExpectedStall stall;
        ServiceManager::login("pupil01", "pw");
        ServiceManager::getStudent(7);
        // Wait for both, the finished call and the held one; otherwise the pending count of 1
        // could be read too early.
        ASSERT_TRUE(spinUntil([&] { return events.size() == 1 && peer.stalledCount() == 1; }));
        EXPECT_EQ(events[0].type, "getStudentCoplete");
        EXPECT_EQ(ServiceManager::pendingCalls(), 1);
        peer.release(GatewayPeer::result(AmfObject{{"err_no", 0}, {"results", 1}}));
    }
    settle();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, "loginComplete");
    EXPECT_EQ(events[1].data["results"].toInt(), 1);
}

TEST_F(ServiceManagerTest, EndsACallWhoseReplyNeverEndsAndAnnouncesNothing) {
    RawPeer endless;
    endless.answer("afm/gateway",
                   {.bytes = RawPeer::head(200, std::nullopt, Amf::CONTENT_TYPE), .endless = true});
    // Replaces the server set by the fixture, so it must come before the call.
    Settings::setServer(QUrl(endless.url("")));
    listen({ServiceEvent::GET_VERSION_COMPLETE});
    ServiceManager::getVersion("android", "1.0.0");
    ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }));
    EXPECT_TRUE(events.empty());
    // The call gives up at the first overlong reply and does not try again.
    EXPECT_EQ(endless.requests(), 1);
    // The call ended at the bound, and the peer stopped sending soon after.
    ASSERT_TRUE(spinUntil([&] { return endless.open() == 0; }));
    EXPECT_LT(endless.written(), HttpRequest::MAX_REPLY_BYTES + 32 * (1 << 20));
    EXPECT_TRUE(logged("Student.get_version failed"));
}

TEST_F(ServiceManagerTest, EndsAnUnansweredCallAfterTheIdleTimeOut) {
    peer.answer = [](const auto&) { return Answer::stalled(); };
    listen({ServiceEvent::SYNCHRONIZE_COMPLETE});
    const ExpectedStall stall;
    ServiceManager::synchronize(7, 0);
    // The request must have reached the peer before time moves, so that the wait measures an
    // unanswered call and not one still on its way.
    ASSERT_TRUE(spinUntil([&] { return peer.stalledCount() == 1; }));
    // Brackets the time-out: still pending one second before it, and ended within the next two, so
    // at most one second after.
    wait(ServiceManager::IDLE_TIMEOUT - 1s);
    EXPECT_EQ(ServiceManager::pendingCalls(), 1);
    EXPECT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }, 2s));
    EXPECT_TRUE(events.empty());
}

// The server returns the secret in a fault text, in a "password" member and inside a "note".
// Masking by member name would miss the first and the last, so the value itself must be kept out
// of the log.
TEST_F(ServiceManagerTest, NeverLogsAPasswordNotEvenWhenTheServerEchoesIt) {
    const QString secret = "S3cret-Pw!";
    peer.answer = [&](const GatewayPeer::Request& request) {
        if (request.service == "Student.register")
            return GatewayPeer::fault("Server.Register", "rejected " + secret);
        return GatewayPeer::result(
            AmfObject{{"err_no", 0},
                      {"results", AmfObject{{"password", secret}, {"note", "your password is " + secret}}}});
    };
    ServiceManager::login("pupil01", secret);
    ServiceManager::registerStudent("pupil01", secret);
    // The new password contains the old one, so the single search for the secret at the end finds
    // a leak of either.
    ServiceManager::resetPassword(7, secret, secret + "2");
    settle();
    EXPECT_EQ(peer.requests.size(), 3u);
    // These positive checks show that the calls were logged at all; without them an empty log
    // would pass the last check.
    EXPECT_TRUE(logged("pupil01"));
    EXPECT_TRUE(logged("Student.reset_password"));
    EXPECT_TRUE(logged("rejected"));
    EXPECT_FALSE(logged(secret));
}

TEST(DebugLogTest, NumbersColoursAndEscapesItsLinesAndKeepsTheLatest) {
    DebugLog& log = DebugLog::getInstance();
    // The log is a singleton and may hold lines from other tests, which would upset the count of
    // two.
    log.clearLog();
    log.add("<b>first</b>");
    log.add("second", DebugLog::ERROR);
    const QStringList html = log.html();
    ASSERT_EQ(html.size(), 2);
    EXPECT_TRUE(html[0].startsWith("<font color=\"#FFFFFF\">")) << html[0].toStdString();
    EXPECT_TRUE(html[0].contains("&lt;b&gt;first"));
    EXPECT_TRUE(html[1].startsWith("<font color=\"#FF0000\">"));
    const QString number = QString("%1 second").arg(log.lines().back().number, 4, 10, QChar('0'));
    EXPECT_TRUE(html[1].contains(number));
    for (size_t i = 0; i < DebugLog::CAPACITY; ++i)
        log.add(QString("line %1").arg(i));
    EXPECT_EQ(log.lines().size(), DebugLog::CAPACITY);
    EXPECT_EQ(log.lines().front().text, "line 0");
}

// Each level of nesting adds four underscores, and a member holding an object gets a line of its
// own before its members. "oldpassword" is masked by its name, whatever its value or depth.
TEST(ServiceManagerDump, WritesMembersLineByLineAndStopsAtItsLimit) {
    AmfValue value = AmfObject{{"a", 1}, {"b", AmfObject{{"c", "x"}, {"oldpassword", "p"}}}};
    EXPECT_EQ(DebugLog::objectToStr(value),
              (QStringList{"a:1", "b:", "____c:x", "____oldpassword:" + DebugLog::MASK}));
    // Forty levels that each hold the level below twice would make 2^40 lines.
    AmfValue doubling = AmfArray{1};
    for (int level = 0; level < 40; ++level)
        doubling = AmfArray{doubling, doubling};
    // The limit allows DUMP_LINES lines and one more.
    EXPECT_LE(DebugLog::objectToStr(doubling).size(), DebugLog::DUMP_LINES + 1);
}

} // namespace
