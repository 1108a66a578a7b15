/*
 * Checks the user header: which sync icon it shows, what a tap on that icon does, and when the
 * title leads to the profile. A test describes a Pupil, and HeaderWorld writes it into the global
 * state and puts recording hooks in place. The header reads that state while it is built, so the
 * HeaderWorld has to exist before getUserHeader is called. Taps then show up in the world's lists.
 */
#include "kit_fixture.h"
#include "records/state_manager.h"
#include "shell/ui_controller.h"
#include "shell/user_header.h"
#include "support/fake_network.h"

#include <gtest/gtest.h>

using namespace oralnest;
using test::KitWindow;

namespace {

// The defaults describe nobody logged in, online, with nothing to send, so a case names just what
// differs. A studentId of -1 stands for no login.
struct Pupil {
    int studentId = -1;
    std::optional<QString> realname;
    bool connected = true;
    bool unsent = false;
};

/// Sets the state that the header reads, and puts it back afterwards.
struct HeaderWorld {
    QStringList screens;
    std::vector<display::Sprite*> synchronised;

    // The flags start in their lowered state, so that a header which raises them can be told from
    // one which leaves them alone.
    explicit HeaderWorld(const Pupil& pupil) {
        StateManager::studentId = pupil.studentId;
        StateManager::realname = pupil.realname;
        SyncFlags::isSynchronize = true;
        SyncFlags::syncState = false;
        test::FakeNetwork::install();
        test::FakeNetwork::connected = pupil.connected;
        // Captures its own copy of the flag, because the pupil may be a temporary that is gone
        // before the hook is called.
        UserHeaderSources::hasUnsentRecords = [unsent = pupil.unsent] { return unsent; };
        UiManager::gotoScreen = [this](const QString& id) { screens << id; };
        UiController::synchronizer = [this](display::Sprite& holder) { synchronised.push_back(&holder); };
    }
    // The two recording hooks point to this object, so they must be emptied before it goes.
    ~HeaderWorld() {
        StateManager::studentId = -1;
        StateManager::realname.reset();
        UiManager::gotoScreen = {};
        UiController::synchronizer = {};
    }
};

} // namespace

TEST(UserHeader, ChoosesTheSyncIconByLoginNetworkAndUnsentRecords) {
    struct Case {
        const char* what;
        Pupil pupil;
        QString skin;
        bool enabled;
        bool flagsRaised;
    };
    // The first case shows that login is looked at first: without one, neither being offline nor
    // unsent records change the icon. With a login, being offline disables the button, and unsent
    // records raise the flags.
    const std::vector<Case> cases{
        {"nobody logged in, offline",
         {.connected = false, .unsent = true},
         TextureManager::SYNC_ON,
         true,
         false},
        {"logged in, offline", {.studentId = 7, .connected = false}, TextureManager::SYNC_OFF, false, false},
        {"logged in, records to send",
         {.studentId = 7, .unsent = true},
         TextureManager::SYNCREDCIRCLE,
         true,
         true},
        {"logged in, all sent", {.studentId = 7}, TextureManager::SYNC_ON, true, false},
    };
    for (const Case& c : cases) {
        KitWindow window;
        // Declared after the window, so it is destroyed first and its hooks are gone when the
        // window closes.
        HeaderWorld world(c.pupil);
        auto header = UiManager::getUserHeader();
        const display::Button* button = UserHeaderParts::syncButton(*header);
        ASSERT_TRUE(button) << c.what;
        EXPECT_EQ(UserHeaderParts::shownSkin(*button), c.skin) << c.what;
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(SyncFlags::syncState, c.flagsRaised) << c.what;
        EXPECT_EQ(SyncFlags::isSynchronize, !c.flagsRaised) << c.what;
    }
}

TEST(UserHeader, TapRestoresThePlainIconAndSynchronisesWithTheHolder) {
    KitWindow window;
    HeaderWorld world({.studentId = 7, .unsent = true});
    auto* header = window.screen().addChild(UiManager::getUserHeader());
    display::Button* button = UserHeaderParts::syncButton(*header);
    const display::Sprite* holder = button->parent();
    EXPECT_EQ(holder->scaleX(), -1) << "mirrored";
    // The icon for unsent records has its own offset, and the tap must replace it together with
    // the skin.
    EXPECT_EQ(button->x(), -27);
    EXPECT_EQ(button->y(), -35.5);

    window.ui.tap(*button);
    ASSERT_EQ(world.synchronised.size(), 1u);
    EXPECT_EQ(world.synchronised[0], holder);
    EXPECT_EQ(UserHeaderParts::shownSkin(*button), TextureManager::SYNC_ON);
    EXPECT_EQ(button->x(), -23.6);
    EXPECT_EQ(button->y(), -20);
    EXPECT_EQ(button->width(), 47.25);
    EXPECT_EQ(button->height(), 39);
    // The holder's origin is the icon's centre, so that turning it spins the icon in place.
    const QRectF icon = button->boundsIn(header);
    // Carries the holder's point (0, 0) through the holder and its parent, to compare it with the
    // icon's bounds in the header.
    const QPointF origin =
        holder->parent()->transformationMatrix().map(holder->transformationMatrix().map(QPointF()));
    // Half of 47.25x39 is 23.625x19.5, while the offsets are -23.6 and -20. The centre thus misses
    // the origin by 0.025 and 0.5, which the tolerances allow for.
    EXPECT_NEAR(icon.center().x(), origin.x(), 0.1);
    EXPECT_NEAR(icon.center().y(), origin.y(), 0.6);
    EXPECT_NEAR(icon.right(), 600, 0.1) << "40 from the right edge";
    EXPECT_NEAR(icon.center().y(), 45, 0.6) << "in the middle of the bar";
}

TEST(UserHeader, TitleOpensTheProfileOnlyForAPupilWithARealName) {
    // An empty name counts as none, and a name without a login opens nothing.
    for (const auto& [pupil, opens] :
         std::vector<std::pair<Pupil, bool>>{{{.studentId = 7, .realname = "李小明"}, true},
                                             {{.studentId = 7, .realname = ""}, false},
                                             {{.studentId = -1, .realname = "李小明"}, false}}) {
        KitWindow window;
        HeaderWorld world(pupil);
        window.screen().addChild(UiManager::getUserHeader());
        window.ui.tap("课文");
        EXPECT_EQ(world.screens, opens ? QStringList{"profileScreen"} : QStringList{}) << pupil.studentId;
    }
}
