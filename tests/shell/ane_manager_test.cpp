/*
 * Checks what Expand, AneManager and Network ask of the native extension, by registering one that
 * records its calls. Each call becomes a line of text in one shared list, which the tests compare
 * in order. Replies to the version check are dispatched by hand through Messager, so the path from
 * reply to prompt runs without a server. The extension registry, the list and the update flag are
 * global, so they are set anew around the tests.
 */
#include "base/messager.h"
#include "platform/system/extension.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/ane_manager.h"
#include "shell/expand_extension.h"
#include "shell/network.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

/// Writes down every call that reaches the native side, with its arguments.
std::vector<QString>& nativeCalls() {
    // One list serves all RecordingNative objects, since the factory makes a new object per
    // context and the tests hold no pointer to it. It keeps growing until a test clears it.
    static std::vector<QString> calls;
    return calls;
}

// Booleans and null stay bare and everything else is quoted, so true and the text "true" can be
// told apart. A number 3 and the text "3" both read as "3" in quotes.
QString describe(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return "null";
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? "true" : "false";
    return "\"" + value.toString() + "\"";
}

// Notes the call first and answers afterwards, so a call is in the list before any status event it
// raises.
struct RecordingNative : NativeExtension {
    QVariant call(const QString& name, const QVariantList& arguments) override {
        QStringList parts;
        for (const QVariant& argument : arguments)
            parts.append(describe(argument));
        nativeCalls().push_back(name + "(" + parts.join(", ") + ")");
        if (name == "isConnected")
            return connected;
        // Raises the status codes from within the call, with an unknown one between the two alert
        // codes, to show that the bridge drops it without losing the one that follows.
        if (name == "FeedbackOpen")
            for (const char* code : {"AlertEventConfirm", "SomethingElse", "AlertEventCancel"})
                status(code, "");
        return name == "getUDID" ? QVariant("device-1") : QVariant(true);
    }
    // Static, so a test can change the answer of an object that the extension context owns. The
    // value stays until it is set again.
    static inline bool connected = true;
};

class AneManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The factory is registered before the reset, so that the context made after it finds the
        // recording extension.
        ExtensionContext::registerExtension(ExpandConfig::ExpandId,
                                            [] { return std::make_unique<RecordingNative>(); });
        ExpandExtension::reset();
        nativeCalls().clear();
        StateManager::isAutoUpdateShowed = false;
        // Nothing listens there: the requests of the version check stay unanswered.
        Settings::setServer(QUrl("http://127.0.0.1:9/"));
    }
    void TearDown() override {
        // Unregistering comes first here too; a context made after the reset then cannot pick up
        // the recording extension again.
        ExtensionContext::unregisterExtension(ExpandConfig::ExpandId);
        ExpandExtension::reset();
    }

    // Dispatches the event that a finished version request would bring. AneManager::checkUpdate()
    // has to come first, as it adds the listener that hears it.
    static void reply(const QString& needUpdate, const QString& forced, int errNo = 0) {
        Messager::getInstance().dispatchEvent(
            ServiceEvent::GET_VERSION_COMPLETE,
            ServiceEvent{"getVersionComplete",
                         AmfObject{{"err_no", errNo},
                                   {"err_msg", ""},
                                   {"results", AmfObject{{"need_update", needUpdate}, {"forced", forced}}}}});
    }
};

TEST_F(AneManagerTest, StartingAnalyticsSendsItsFourCallsInOrder) {
    Expand::Init();
    const QString id = Settings::current().analyticsId;
    EXPECT_THAT(nativeCalls(), ElementsAre("startAnaly(\"" + id + "\", \"default\", true)", "onResume()",
                                           "onPause()", "onEvent(\"StartAnalytics\", \"start\", null)"));
}

TEST_F(AneManagerTest, TheFacadePassesItsArgumentsInOrder) {
    Expand::Tip("再按一次退出程序");
    Expand::feedbackInit();
    Expand::feedbackOpen();
    Expand::autoUpdate();
    EXPECT_EQ(ExpandExtension::manager().getUDID(), "device-1");
    // The test gives Tip one argument and autoUpdate none; the "3" and the three values of
    // autoUpdate are filled in below the facade.
    EXPECT_THAT(nativeCalls(), ElementsAre("Tip(\"再按一次退出程序\", \"3\")", "FeedbackInit()",
                                           "FeedbackOpen(\"" + Settings::current().analyticsId + "\")",
                                           "autoUpdate(\"\", \"\", false)", "getUDID()"));
}

TEST_F(AneManagerTest, TheBridgeAnnouncesOnlyTheTwoAlertCodes) {
    Owner listener;
    std::vector<QString> heard;
    for (const auto& type : {ExpandEvent::ALERT_CONFIRM, ExpandEvent::ALERT_CANCEL})
        ExpandExtension::manager().addEventListener(
            type, listener, [&](const ExpandEvent& event) { heard.push_back(event.type); });
    Expand::feedbackOpen();
    EXPECT_THAT(heard, ElementsAre("AlertEventConfirm", "AlertEventCancel"));
}

TEST_F(AneManagerTest, WithoutTheExtensionEveryCallDoesNothing) {
    // SetUp has already registered the extension, so it is taken out and the bridge reset before
    // the first call.
    ExtensionContext::unregisterExtension(ExpandConfig::ExpandId);
    ExpandExtension::reset();
    Expand::Init();
    Expand::Tip("再按一次退出程序");
    Expand::feedbackInit();
    Expand::feedbackOpen();
    EXPECT_FALSE(ExpandExtension::manager().hasContext());
    EXPECT_EQ(ExpandExtension::manager().getUDID(), "");
    EXPECT_TRUE(nativeCalls().empty());
}

TEST_F(AneManagerTest, AVersionReplyAsksForThePromptItCallsFor) {
    struct Case {
        QString needUpdate, forced;
        int errNo;
        std::vector<QString> calls;
    };
    // Only a need_update of "Y" with a forced of "Y" or "N" and err_no 0 asks for a prompt. An
    // unknown forced value such as "maybe" asks for none, and with err_no 1 even two "Y" flags
    // count for nothing.
    const std::vector<Case> cases{
        {"Y", "Y", 0, {"forceUpdate(\"\", \"\", false)"}},
        {"Y", "N", 0, {"autoUpdate(\"\", \"\", false)"}},
        {"N", "Y", 0, {}},
        {"N", "N", 0, {}},
        {"Y", "maybe", 0, {}},
        {"Y", "Y", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.needUpdate + c.forced).toStdString());
        // The optional prompt sets this flag, so without the reset one case would decide the
        // outcome of a later one.
        StateManager::isAutoUpdateShowed = false;
        nativeCalls().clear();
        AneManager::checkUpdate();
        reply(c.needUpdate, c.forced, c.errNo);
        EXPECT_EQ(nativeCalls(), c.calls);
        // The listener has to go after refused replies as well; one left behind would answer the
        // next check's reply a second time.
        EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::GET_VERSION_COMPLETE));
    }
}

TEST_F(AneManagerTest, TheOptionalPromptIsAskedForOncePerRun) {
    // The first round sends autoUpdate and sets the flag; the second finds it set and sends
    // nothing, which leaves one call in the list.
    for (int run = 0; run < 2; ++run) {
        AneManager::checkUpdate();
        reply("Y", "N");
    }
    EXPECT_THAT(nativeCalls(), ElementsAre("autoUpdate(\"\", \"\", false)"));
    EXPECT_TRUE(StateManager::isAutoUpdateShowed);
    // The forced prompt is not limited.
    AneManager::checkUpdate();
    reply("Y", "Y");
    EXPECT_EQ(nativeCalls().back(), "forceUpdate(\"\", \"\", false)");
}

TEST_F(AneManagerTest, ASecondCheckWhileTheFirstWaitsSendsNothing) {
    AneManager::checkUpdate();
    // Compared with the count after the first check instead of a fixed number, so calls still open
    // from earlier tests do not matter.
    const int waiting = ServiceManager::pendingCalls();
    AneManager::checkUpdate();
    EXPECT_EQ(ServiceManager::pendingCalls(), waiting);
    // Ends the first check, so that its listener does not stay on for later tests.
    reply("N", "N");
    test::settle();
}

// The third argument tells whether the optional prompt has been shown already: it turns "Y", "N"
// into None but leaves "Y", "Y" Forced. The flags are case-sensitive, so "y" asks for nothing.
TEST(UpdatePromptTest, FollowsBothFlags) {
    EXPECT_EQ(updatePromptFor("Y", "Y", true), UpdatePrompt::Forced);
    EXPECT_EQ(updatePromptFor("Y", "N", false), UpdatePrompt::Optional);
    EXPECT_EQ(updatePromptFor("Y", "N", true), UpdatePrompt::None);
    EXPECT_EQ(updatePromptFor("y", "Y", false), UpdatePrompt::None);
    EXPECT_EQ(updatePromptFor("", "", false), UpdatePrompt::None);
}

// Without an extension the answer is false. Changing the flag between two questions on the same
// extension changes the answer, so the first one is not remembered.
TEST(NetworkTest, AsksTheExtensionEachTime) {
    EXPECT_FALSE(Network::isConnected());
    ExtensionContext::registerExtension(Network::EXTENSION_ID,
                                        [] { return std::make_unique<RecordingNative>(); });
    nativeCalls().clear();
    RecordingNative::connected = true;
    EXPECT_TRUE(Network::isConnected());
    RecordingNative::connected = false;
    EXPECT_FALSE(Network::isConnected());
    EXPECT_THAT(nativeCalls(), ElementsAre("isConnected()", "isConnected()"));
    ExtensionContext::unregisterExtension(Network::EXTENSION_ID);
}

} // namespace
} // namespace oralnest
