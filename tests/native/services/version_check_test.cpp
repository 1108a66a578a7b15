/*
 * Runs the app's own update check against a scripted gateway, then checks the request that was
 * sent and the prompt that was drawn. Each case gets a new window, but the cases share one process
 * and one peer, so their order matters.
 */
#include "native/services/services_extension.h"
#include "peers.h"
#include "platform/device/device.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/ane_manager.h"
#include "shell/expand_extension.h"
#include "support/ui/ui.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

/// The version check against a gateway on loopback that answers as each case scripts it, with the real
/// native side drawing the prompts.
TEST(VersionCheckTest, TheGatewaysReplyDecidesWhichPromptTheChildSees) {
    struct Case {
        const char* needUpdate;
        const char* forced;
        const char* shown;
    };
    // The second and third replies are identical, yet only the first of them shows the optional
    // prompt. Moving or removing the second case would change what the third one tests.
    const std::vector<Case> cases{
        {"N", "N", nullptr},
        {"Y", "N", "发现新版本"},
        {"Y", "N", nullptr},
        {"Y", "Y", "需要更新"},
    };
    registerServicesExtension();
    QCoreApplication::setApplicationVersion("1.0.7");
    test::GatewayPeer peer;
    Settings::setServer(peer.base());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needUpdate) + c.forced);
        test::Ui ui;
        peer.answer = [&](const test::GatewayPeer::Request&) {
            return test::GatewayPeer::result(AmfObject{
                {"err_no", 0},
                {"err_msg", ""},
                {"results", AmfObject{{"need_update", c.needUpdate}, {"forced", c.forced}, {"path", ""}}}});
        };
        // Counted before the check, so that exactly one new request is demanded whatever earlier
        // cases sent.
        const size_t sent = peer.requests.size();
        AneManager::checkUpdate();
        ASSERT_TRUE(test::waitUntil([&] { return ServiceManager::pendingCalls() == 0; }));
        ui.settle();
        ASSERT_EQ(peer.requests.size(), sent + 1);
        const auto& request = peer.requests.back();
        EXPECT_EQ(request.service, "Student.get_version");
        EXPECT_EQ(request.argument["type"].toText(), "android");
        EXPECT_EQ(request.argument["version_id"].toText(), "1.0.7");
        EXPECT_EQ(request.argument["applicationId"].toInt(), 8);
        // With no prompt expected, both texts must be absent. With one expected, the other must
        // still be absent.
        for (const char* prompt : {"发现新版本", "需要更新"})
            EXPECT_EQ(ui.find(prompt) != nullptr, c.shown && QString(c.shown) == prompt) << prompt;
        ExpandExtension::reset();
    }
}

} // namespace
} // namespace oralnest
