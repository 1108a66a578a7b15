/*
 * Checks the page of past practice: first the plain rules for score positions, date labels and
 * tips, then the page built from stored practice rows. Tests add rows with `practised`, open the
 * page with `show`, and read back the day cards, the markers on the time line and the texts. Rows
 * are added before the page opens, or are followed by a SYNC event that makes an open page
 * rebuild.
 */
#include "unit_fixture.h"

#include "base/clock.h"
#include "base/messager.h"
#include "platform/system/key_value_store.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "remote/service_event.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "textbook/course_screen.h"
#include "textbook/home_item.h"
#include "textbook/home_rules.h"
#include "textbook/home_screen.h"

#include <gmock/gmock.h>

namespace oralnest::test {
namespace {

using testing::ElementsAre;

TEST(HomeRules, PlacesScoresAndLabelsDays) {
    // Scores of one, two and three digits: each further digit moves the score 30 to the left, from
    // 380 to 350 to 320.
    EXPECT_EQ(home::scoreX(5), 380);
    EXPECT_EQ(home::scoreX(55), 350);
    EXPECT_EQ(home::scoreX(100), 320);
    const qint64 march7 = QDateTime(QDate(2026, 3, 7), QTime(9, 30)).toSecsSinceEpoch();
    EXPECT_EQ(home::dayLabel(march7), "3.7");
    EXPECT_EQ(home::yearLabel(march7), "2026");
    // With a remark a lesson takes 35 more, 125 instead of 90.
    EXPECT_EQ(home::lessonStep(false), 90);
    EXPECT_EQ(home::lessonStep(true), 125);
}

TEST(HomeRules, ShowsTheTipsUntilDeclinedForTheDayOrForGood) {
    const QDateTime now(QDate(2026, 3, 7), QTime(18, 0));
    // The rule goes by calendar day, not by 24 hours: 00:05 and 23:55 lie 17 h 55 min and 18 h 5
    // min before `now`, yet only the second, being on the day before, lets the tips show again.
    const qint64 morning = QDateTime(QDate(2026, 3, 7), QTime(0, 5)).toMSecsSinceEpoch();
    const qint64 yesterday = QDateTime(QDate(2026, 3, 6), QTime(23, 55)).toMSecsSinceEpoch();
    EXPECT_TRUE(home::showTips(std::nullopt, now));
    EXPECT_TRUE(home::showTips(0, now));
    EXPECT_FALSE(home::showTips(morning, now));
    EXPECT_TRUE(home::showTips(yesterday, now));
    EXPECT_FALSE(home::showTips(home::NEVER, now));
}

class HomeScreenTest : public TextbookScreensTest {
protected:
    void SetUp() override {
        TextbookScreensTest::SetUp();
        addUnits(2);
        DataManager::setIsShowIcon(false);
        // Declines the tips for good, so that they stay away from the tests that do not clear this
        // value.
        KeyValueStore::named(home::STORE).setValue(home::KEY, home::NEVER);
    }

    std::vector<HomeItem*> cards() { return dynamic_cast<HomeScreen&>(*shown()).items(); }
    std::vector<QString> markers() {
        std::vector<QString> names;
        for (display::Sprite* s : ui->findAll([](const display::Sprite& s) {
                 return s.name() == "circle-orange" || s.name() == "circle-gray";
             }))
            names.push_back(s->name());
        return names;
    }
};

TEST_F(HomeScreenTest, ShowsOneCardPerDayNewestFirstWithTheUnitsAndLessonsOfThatDay) {
    // The arguments read as days ago, unit, lesson name, times heard, times recorded and score.
    // The days are added in the order 2, 0, 1, so the page itself has to sort today to the top.
    practised(2, 3301, "Old lesson", 1, 1, 70);
    practised(0, 3301, "Dogs", 3, 2, 85);
    practised(0, 3301, "Cats", 1, 1, 5);
    practised(1, 3302, "Birds", 4, 0, 0);
    practised(0, 3302, "Other book", 1, 1, 90, 0, 74);
    show(HomeScreen::NAME);

    ASSERT_EQ(cards().size(), 3u);
    EXPECT_LT(cards()[0]->y(), cards()[1]->y());
    EXPECT_THAT(markers(), ElementsAre("circle-orange", "circle-gray", "circle-gray"));
    EXPECT_NE(ui->find(home::dayLabel(Clock::now().toSecsSinceEpoch()) + "\n" +
                       home::yearLabel(Clock::now().toSecsSinceEpoch())),
              nullptr)
        << ui->texts().join("|").toStdString();
    // One block is today's, for Dogs and Cats; the other belongs to Old lesson, two days before.
    // Birds is in unit 3302.
    EXPECT_EQ(ui->findAll([](const display::Sprite& s) { return s.shownText() == "Unit 1"; }).size(), 2u)
        << "today's two lessons share one block";
    EXPECT_NE(ui->find("听了3次 说了2次"), nullptr);
    EXPECT_NE(ui->find("85分"), nullptr);
    EXPECT_NE(ui->find("-"), nullptr) << "listened but never recorded";
    EXPECT_EQ(ui->find("Other book | P2"), nullptr);
    EXPECT_NE(ui->find("Dogs | P2"), nullptr);

    // Each marker's arrow fills the gap to its card and points at it.
    const std::vector<display::Sprite*> arrows =
        ui->findAll([](const display::Sprite& s) { return s.name() == "arrow-home-item"; });
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_DOUBLE_EQ(arrows[0]->x() + arrows[0]->width(), cards()[0]->x());
    const QImage arrow = TextureManager::texture("arrow-home-item").image();
    ASSERT_FALSE(arrow.isNull());
    // Three pixels prove that the picture points right: paint near the middle of the right edge
    // and near the top left, none in the top right corner.
    const int right = arrow.width() - 1, middle = arrow.height() / 2;
    EXPECT_GT(qAlpha(arrow.pixel(right - 1, middle)), 128) << "the tip at the card";
    EXPECT_EQ(qAlpha(arrow.pixel(right, 0)), 0);
    EXPECT_GT(qAlpha(arrow.pixel(1, 1)), 0) << "the base along the time line";
}

TEST_F(HomeScreenTest, ARemarkShowsTheBadgeAndMovesTheNextLessonLower) {
    const QString sixteen(16, 'x'), seventeen = QString(16, 'y') + "z";
    practised(0, 3301, sixteen, 1, 1, 60, 1);
    practised(0, 3301, seventeen, 1, 1, 60, 0);
    show(HomeScreen::NAME);
    display::Sprite* first = ui->find(sixteen + " | P2");
    display::Sprite* second = ui->find(QString(16, 'y') + "... | P2");
    ASSERT_TRUE(first && second) << ui->texts().join("|").toStdString();
    EXPECT_EQ(second->y() - first->y(), 125);
    EXPECT_EQ(ui->findAll([](const display::Sprite& s) { return s.shownText() == "老师评语:Good!"; }).size(),
              1u);
    // The card grows with its lessons: 125 for the one with a remark, 90 for the one without, 281
    // in all.
    EXPECT_EQ(cards()[0]->cardHeight(), 10 + (46 + 125 + 90) + 10);
}

TEST_F(HomeScreenTest, ALessonNameFromAPackageShowsAsTextNotMarkup) {
    practised(0, 3301, "<b>Tom</b> & <font size=\"90\">Jerry</font>", 1, 1, 60);
    show(HomeScreen::NAME);
    // The same cut after 16 characters applies, with tags counted as plain characters: the 16th is
    // the o of font.
    EXPECT_NE(ui->find("<b>Tom</b> & <fo... | P2"), nullptr) << ui->texts().join("|").toStdString();
}

TEST_F(HomeScreenTest, AnEmptyFootprintOffersTheTipsUntilDeclined) {
    KeyValueStore::named(home::STORE).setValue(home::KEY, {});
    show(HomeScreen::NAME);
    EXPECT_NE(ui->findContaining("全在你掌控之中。"), nullptr) << ui->texts().join("|").toStdString();
    EXPECT_THAT(markers(), ElementsAre("circle-orange"));
    ASSERT_NE(ui->find("今天不提示"), nullptr);
    tap(*ui->find("今天不提示"));
    EXPECT_FALSE(PopupManager::isShowing());

    // Leaves and comes back, because whether to offer the tips is decided when the page opens.
    show(CourseScreen::NAME);
    show(HomeScreen::NAME);
    EXPECT_EQ(ui->find("今天不提示"), nullptr) << "not again on the same day";

    Clock::useVirtualTime(Clock::now().addDays(1));
    show(CourseScreen::NAME);
    show(HomeScreen::NAME);
    ASSERT_NE(ui->find("不再提示"), nullptr) << "again on a later day";
    tap(*ui->find("不再提示"));
    Clock::useVirtualTime(Clock::now().addDays(30));
    show(CourseScreen::NAME);
    show(HomeScreen::NAME);
    EXPECT_EQ(ui->find("不再提示"), nullptr);
}

TEST_F(HomeScreenTest, ASynchronisationRebuildsThePageWhileItShows) {
    show(HomeScreen::NAME);
    EXPECT_TRUE(cards().empty());
    practised(0, 3301, "Dogs", 2, 2, 90, 1);
    Messager::getInstance().dispatchEvent(ServiceEvent::SYNC, ServiceEvent{"SYNC", {}});
    pass(100ms);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_NE(ui->find("老师评语:Good!"), nullptr);

    show(CourseScreen::NAME);
    // With the lesson list in front, the event must not bring this page back.
    Messager::getInstance().dispatchEvent(ServiceEvent::SYNC, ServiceEvent{"SYNC", {}});
    pass(100ms);
    EXPECT_EQ(shownScreen(), CourseScreen::NAME);
}

} // namespace
} // namespace oralnest::test
