#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

ScrollContainer* addList(Sprite& parent, int rows, ScrollDirection direction = ScrollDirection::Vertical) {
    auto* list = parent.make<ScrollContainer>(640, 400, direction);
    for (int i = 0; i < rows; ++i) {
        auto* row = list->make<Quad>(direction == ScrollDirection::Vertical ? 640 : 100,
                                     direction == ScrollDirection::Vertical ? 100 : 400,
                                     i % 2 ? Qt::gray : Qt::lightGray);
        row->setName(QString("row%1").arg(i));
        direction == ScrollDirection::Vertical ? row->setY(i * 100) : row->setX(i * 100);
    }
    return list;
}

} // namespace

TEST(ScrollContainer, CoastsAfterAFlickAndStopsAtTheEnd) {
    std::vector<double> ends;
    for (int run = 0; run < 2; ++run) {
        test::Ui ui;
        ScrollContainer* list = addList(ui.gpu(), 20);
        EXPECT_DOUBLE_EQ(list->maxScrollY(), 1600);
        ui.drag({320, 350}, {0, -200}, 80ms);
        const double released = list->scrollY();
        EXPECT_GT(released, 100);
        ui.step(300ms);
        EXPECT_GT(list->scrollY(), released + 50) << "inertia";
        ui.step(5s);
        EXPECT_FALSE(list->isScrolling());
        EXPECT_LE(list->scrollY(), 1600);
        ends.push_back(list->scrollY());
    }
    EXPECT_DOUBLE_EQ(ends[0], ends[1]) << "virtual time gives the same flick on each run";
}

TEST(ScrollContainer, APressStopsACoastingScrollAndIsNoTap) {
    test::Ui ui;
    ScrollContainer* list = addList(ui.gpu(), 40);
    int taps = 0;
    int stopped = 0;
    const Owner owner;
    list->addEventListener(Sprite::TOUCH, owner, [&](const TouchEvent& touch) {
        taps += Gestures::isClick(*list, touch);
        stopped += touch.began() && touch.stoppedScroll;
    });
    ui.drag({320, 350}, {0, -250}, 60ms);
    ui.step(100ms);
    ASSERT_TRUE(list->isScrolling());
    ui.tapAt({320, 200});
    const double held = list->scrollY();
    ui.step(1s);
    EXPECT_DOUBLE_EQ(list->scrollY(), held);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(taps, 0);

    ui.tapAt({320, 200});
    EXPECT_EQ(taps, 1);
}

TEST(ScrollContainer, ScrollsByTheWheelAndKeepsTouchesOnItsRows) {
    test::Ui ui;
    ScrollContainer* list = addList(ui.gpu(), 20);
    ui.wheel({320, 200}, -120);
    ui.step(1s);
    EXPECT_GT(list->scrollY(), 0);
    list->setScrollY(250);
    Sprite* hit = ui.gpu().hitTest({320, 10});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "row2");
    EXPECT_EQ(ui.gpu().hitTest({320, 450}), nullptr) << "rows below the window are clipped";
}

TEST(ScrollContainer, NestedContainersEachTakeTheirOwnDirection) {
    test::Ui ui;
    ScrollContainer* outer = addList(ui.gpu(), 10);
    auto* inner = outer->addChild(std::make_unique<ScrollContainer>(640, 100, ScrollDirection::Horizontal));
    for (int i = 0; i < 12; ++i)
        inner->make<Quad>(100, 100, i % 2 ? Qt::red : Qt::blue)->setX(i * 100);
    inner->setY(0);
    ui.drag({500, 50}, {-300, 0}, 300ms);
    ui.step(2s);
    EXPECT_GT(inner->scrollX(), 100);
    EXPECT_DOUBLE_EQ(outer->scrollY(), 0);
    ui.drag({500, 300}, {0, -200}, 300ms);
    ui.step(2s);
    EXPECT_GT(outer->scrollY(), 100);
}

TEST(ScrollContainer, TheWheelWorksAsUsualAfterAStoppedFlick) {
    std::vector<double> moved;
    for (const bool flickFirst : {false, true}) {
        test::Ui ui;
        ScrollContainer* list = addList(ui.gpu(), 60);
        if (flickFirst) {
            ui.drag({320, 350}, {0, -250}, 60ms);
            ui.step(100ms);
            ui.tapAt({320, 200});
        }
        const double before = list->scrollY();
        ui.wheel({320, 200}, -120);
        ui.step(2s);
        moved.push_back(list->scrollY() - before);
    }
    EXPECT_GT(moved[0], 0);
    EXPECT_DOUBLE_EQ(moved[1], moved[0]);
}
