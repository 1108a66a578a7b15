/*
 * Photographs the login form empty, then filled, then the find-password notice, once per screen
 * size. One app instance goes through the three shots in order, so each picture shows the state
 * that the earlier steps left.
 */
#include "account/login_screen.h"
#include "platform/display/text_input.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/ui/screen_sizes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

/// The login form, empty and filled, and the find-password notice, at the design size and a tall phone's.
class LoginScreenshots : public testing::TestWithParam<QSize> {
protected:
    LoginScreenshots() : app_(App::Options{.size = GetParam()}) { app_.waitUntilReady(); }

    void shoot(const QString& name) {
        const QString path = app_.ui().screenshot(
            QString("%1-%2x%3").arg(name).arg(GetParam().width()).arg(GetParam().height()));
        // A file that does not exist has size 0 too, so this also catches a picture that was never
        // written.
        EXPECT_GT(QFileInfo(path).size(), 0);
    }

    App app_;
};

TEST_P(LoginScreenshots, EmptyAndFilled) {
    ASSERT_EQ(app_.screen(), LoginScreen::NAME);
    shoot("login-empty");
    // The cast gives null for any other screen type, and the assertion then stops the test before
    // the inputs are used.
    auto* login = dynamic_cast<LoginScreen*>(ScreenManager::navigator()->activeScreen());
    ASSERT_NE(login, nullptr);
    app_.ui().tap(*login->nameInput());
    app_.ui().type("pupil01");
    app_.ui().tap(*login->passwordInput());
    app_.ui().type("secret1");
    app_.ui().step(500ms);
    shoot("login-filled");
    app_.ui().tap(QStringLiteral("找回密码"));
    ASSERT_TRUE(app_.waitForScreen("FindPasswordScreen"));
    shoot("find-password");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoginScreenshots, screenSizes(), sizeName);

} // namespace
} // namespace oralnest::test
