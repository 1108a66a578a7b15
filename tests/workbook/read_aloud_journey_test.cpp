/*
 * Plays one pupil's way through the whole app: download a unit, open its first exercise, read
 * aloud, leave, and find the score again. Apart from the jump to the unit list, the screens are
 * reached by taps. The steps build on each other: the unit must be downloaded before the part list
 * can open, and the list must have its blocks before the first row can be tapped. Because loading
 * and scoring take time, the helpers wait for a visible sign before they go on.
 */
#include "app/screens.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/read_aloud_page.h"
#include "workbook/read_aloud_screen.h"
#include "workbook/record_item.h"
#include "workbook/score_item.h"
#include "workbook/user_play_item.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace oralnest::workbook {
namespace {

constexpr int BOOK = 74, UNIT = 7451, PARTS = 4;

/// The whole app on the local server: the pupil downloads the sample workbook unit, opens its first part's
/// reading exercise from the part list, reads, leaves, and comes back to the stored score.
class ReadAloudJourney : public testing::Test {
protected:
    ReadAloudJourney() {
        // The app must be ready before its records are touched. The unit info row is inserted when
        // it is missing, so a row already there is left as it is.
        app.waitUntilReady();
        StateManager::bookId = BOOK;
        if (!UnitInfoData::getUnitInfo(UnitInfoData::ID))
            UnitInfoData::insetUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
    }

    template <class S>
    S* shown() const {
        // Gives null when a screen of another type is active, so wait for the screen first.
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }
    void tap(const display::Sprite& sprite) {
        app.ui().tap(sprite);
        app.ui().step(300ms);
    }
    PracticeItem* unitRow() {
        for (PracticeItem* row : shown<PracticeQXScreen>()->rows())
            if (row->vo().id == UNIT)
                return row;
        return nullptr;
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The first tap
    // on the row starts the download, as the unit is still locked; once the lock is hidden, a tap
    // on the same row opens the part list.
    void downloadAndOpenUnit() {
        ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
        ASSERT_TRUE(app.waitForScreen(PracticeQXScreen::NAME));
        PracticeItem* row = unitRow();
        ASSERT_TRUE(row);
        tap(*row);
        test::downloadWatchingTheBar(app.ui(), [row] { return !row->lock().visible(); });
        tap(*row);
        ASSERT_TRUE(app.waitForScreen(PracticePartyScreen::NAME));
        // The screen may be active before its blocks are built, so their number is awaited
        // separately.
        ASSERT_TRUE(test::waitUntil([&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
        app.ui().step(300ms);
    }
    // Throws instead of asserting, since a function that returns a reference cannot use ASSERT.
    ReadAloudPage& openFirstExercise() {
        tap(*shown<PracticePartyScreen>()->blocks().front()->rows().front());
        if (!app.waitForScreen("UnitPaty1Screen"))
            throw std::runtime_error("the reading exercise does not open");
        app.ui().step(300ms);
        return dynamic_cast<ReadAloudPage&>(*shown<ReadAloudScreen>()->currentPage());
    }

    test::App app;
};

TEST_F(ReadAloudJourney, APupilReadsFromThePartListAndFindsTheScoreAgain) {
    downloadAndOpenUnit();
    ReadAloudPage* page = &openFirstExercise();
    EXPECT_FALSE(page->scoreItem()->visible());

    app.sound().speak(test::joined({test::silence(300ms), test::synthesise("Hello! I'm Lily.")}));
    tap(page->recordItem());
    // The badge appearing is the sign that scoring is done, so the score is read after it.
    ASSERT_TRUE(test::waitUntil([&] { return page->scoreItem()->visible(); }));
    const int score = page->vo()->score.toInt();
    EXPECT_GE(score, 80);
    EXPECT_EQ(page->scoreItem()->text(), QString::number(score));
    EXPECT_TRUE(page->userPlayItem().showing());
    app.ui().screenshot("read_aloud_journey_scored");

    // Back to the part list through the leave question, and into the exercise again.
    app.ui().tapAt(QPointF(40, 45)); // the header's back area
    app.ui().step(300ms);
    EXPECT_NE(app.ui().find(QStringLiteral("退出练习并保存成绩吗？")), nullptr);
    if (app.ui().find(QStringLiteral("退出")))
        tap(*app.ui().find(QStringLiteral("退出")));
    ASSERT_TRUE(app.waitForScreen(PracticePartyScreen::NAME));
    ASSERT_TRUE(test::waitUntil([&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }));
    // The earlier pointer belongs to the screen that was left, so the page is fetched again.
    // Nothing is read aloud this time: score and replay button have to come from what was stored.
    page = &openFirstExercise();
    EXPECT_TRUE(page->scoreItem()->visible());
    EXPECT_EQ(page->scoreItem()->text(), QString::number(score));
    EXPECT_TRUE(page->userPlayItem().showing());
    app.ui().screenshot("read_aloud_journey_reopened");
}

} // namespace
} // namespace oralnest::workbook
