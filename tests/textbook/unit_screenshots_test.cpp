/*
 * Takes pictures of the textbook screens for people to look at; the only check is that each image
 * file has content. Every test runs once per size from screenSizes(), first with bare screens and
 * then with units, lessons, scores and practice rows. The state that a screen reads is set before
 * it is shown, so the order of the steps matters.
 */
#include "support/ui/screen_sizes.h"
#include "unit_fixture.h"

#include "base/clock.h"
#include "platform/system/key_value_store.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "textbook/course_screen.h"
#include "textbook/home_rules.h"
#include "textbook/home_screen.h"
#include "textbook/result_screen.h"
#include "textbook/unit_screen.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

/// Every textbook screen, empty and filled, at the design size and at a tall phone's size, for a look.
class TextbookScreenshots : public TextbookScreensTest, public testing::WithParamInterface<QSize> {
protected:
    // The size must be set in the constructor, because SetUp builds the Ui from it.
    TextbookScreenshots() { stageSize = GetParam(); }

    // The size becomes part of the name, as in "unit-list-640x920", so pictures of different sizes
    // don't overwrite each other.
    void shoot(const QString& name) {
        const QString size = QString("%1x%2").arg(stageSize.width()).arg(stageSize.height());
        const QString path = ui->screenshot(name + "-" + size);
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
    }
};

TEST_P(TextbookScreenshots, EmptyScreens) {
    StateManager::unitName = QStringLiteral("Unit 1 Animals");
    StateManager::courseName = QStringLiteral("I like dogs");
    StateManager::coursePage = QStringLiteral("2");
    show(UnitScreen::NAME);
    shoot("unit-list-empty");
    show(CourseScreen::NAME);
    shoot("lesson-list-empty");
    // Empties the stored value before the screen opens, so nothing saved earlier under this key
    // reaches the picture.
    KeyValueStore::named(home::STORE).setValue(home::KEY, {});
    show(HomeScreen::NAME);
    shoot("footprint-empty");
}

TEST_P(TextbookScreenshots, FilledScreens) {
    addUnits(4);
    // Only the first of the four units gets a folder, so the list shows its own cover beside the
    // shared one. The last lesson name is long to show how the row copes.
    writeUnitFolder(3301, {"I like dogs", "A cat and a bird", "At the zoo",
                           "A very long lesson name that goes on and on for ever"});
    show(UnitScreen::NAME);
    shoot("unit-list");
    StateManager::unitId = 3301;
    StateManager::unitName = QStringLiteral("Unit 1 Animals on the farm and in the forest");
    show(CourseScreen::NAME);
    shoot("lesson-list");

    StateManager::courseName = QStringLiteral("I like dogs");
    StateManager::coursePage = QStringLiteral("2");
    StateManager::currentScore = 86;
    StateManager::bestScore = 92;
    for (bool asLevel : {false, true}) {
        DataManager::setIsShowIcon(asLevel);
        // Leaving for the lesson list first means the next screen is entered afresh after the icon
        // setting has changed.
        show(CourseScreen::NAME);
        show(ResultScreen::NAME);
        shoot(asLevel ? "result-levels" : "result-numbers");
    }

    // Three rows for today over two units and one from three days ago give the footprint two days
    // to show. Scores run from 0, with nothing recorded, to 100.
    practised(0, 3301, "I like dogs", 3, 2, 85, 1, TB_BOOK, "4");
    practised(0, 3301, "A cat and a bird that sing", 1, 0, 0, 0, TB_BOOK, "4");
    practised(0, 3302, "At the zoo", 2, 2, 100, 0, TB_BOOK, "4");
    practised(3, 3301, "I like dogs", 1, 1, 45, 0, TB_BOOK, "4");
    for (bool asLevel : {false, true}) {
        DataManager::setIsShowIcon(asLevel);
        show(CourseScreen::NAME);
        show(HomeScreen::NAME);
        shoot(asLevel ? "footprint-levels" : "footprint");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextbookScreenshots, screenSizes(), sizeName);

} // namespace
} // namespace oralnest::test
