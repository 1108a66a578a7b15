/*
 * Checks how a scroll container answers drags, wheel steps and scroll calls, and what reaches the
 * sprites inside it. addList fills a container with strips of 100 units, so expected offsets
 * follow from simple sums: 20 rows in a 400-high window leave 20 * 100 - 400 = 1600 to scroll. The
 * tests give the input first and then step virtual time, because coasting and timed glides advance
 * with those steps.
 */
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

// The container belongs to parent and the caller gets a plain pointer. A horizontal list has
// columns 100 wide and 400 high, placed along x; with 0 rows it is left empty for the caller to
// fill.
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
        // The listener hears the flick as well as the taps, so the flick must add neither a click
        // nor a stopped scroll to these counters.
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
    // At offset 250 a point 10 units down lies at 260 in the content, inside row2, which spans 200
    // to 300.
    Sprite* hit = ui.gpu().hitTest({320, 10});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "row2");
    EXPECT_EQ(ui.gpu().hitTest({320, 450}), nullptr) << "rows below the window are clipped";
}

TEST(ScrollContainer, NestedContainersEachTakeTheirOwnDirection) {
    test::Ui ui;
    ScrollContainer* outer = addList(ui.gpu(), 10);
    // Added after the rows, the inner container lies over the first of them, with 1200 units of
    // squares in a 640-wide window. The first drag starts on it at y 50, the second below it at y
    // 300.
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

TEST(ScrollContainer, GlidesToAPageAndTellsWhenDraggingAndScrollingEnd) {
    test::Ui ui;
    ScrollContainer* strip = addList(ui.gpu(), 0, ScrollDirection::Horizontal);
    // The window is one unit narrower than a page, so the strip scrolls to 3200 - 639 = 2561 and
    // the last page, at 2560, can be reached.
    strip->setWidth(639);
    for (int page = 0; page < 5; ++page)
        strip->make<Quad>(640, 400, page % 2 ? Qt::yellow : Qt::cyan)->setX(page * 640);
    QStringList events;
    int page = 0;
    const Owner owner;
    strip->addEventListener(ScrollContainer::DRAG_BEGIN, owner, [&] { events << "begin"; });
    strip->addEventListener(ScrollContainer::DRAG_END, owner, [&] {
        events << "end";
        page = std::min(page + 1, 4);
        // The glide starts from within the drag's end and has to replace the coasting that would
        // follow a flick.
        strip->scrollTo(page * 640, 0, 100ms);
    });
    strip->addEventListener(ScrollContainer::SCROLL_COMPLETE, owner, [&] { events << "complete"; });

    ui.drag({500, 200}, {-200, 0}, 100ms);
    ui.step(50ms);
    EXPECT_GT(strip->scrollX(), 200);
    EXPECT_LT(strip->scrollX(), 640);
    ui.step(100ms);
    EXPECT_DOUBLE_EQ(strip->scrollX(), 640);
    EXPECT_EQ(events.mid(0, 2), QStringList({"begin", "end"}));
    EXPECT_EQ(events.last(), "complete");
    ui.step(1s);
    EXPECT_DOUBLE_EQ(strip->scrollX(), 640) << "no coasting after the glide";

    strip->setDraggable(false);
    ui.drag({500, 200}, {-200, 0}, 100ms);
    ui.step(1s);
    EXPECT_DOUBLE_EQ(strip->scrollX(), 640);
    strip->scrollTo(99999, 0);
    EXPECT_DOUBLE_EQ(strip->scrollX(), strip->maxScrollX());
}

TEST(ScrollContainer, MovesAThumbOfItsOwnAlongTheRightEdge) {
    test::Ui ui;
    ScrollContainer* list = addList(ui.gpu(), 20);
    auto thumb = std::make_unique<Quad>(10, 10, Qt::black);
    thumb->setAlpha(0.66);
    list->setThumb(std::move(thumb));
    // 400 of 2000 units are visible, so the thumb is 400 * 400 / 2000 = 80 high; being 10 wide, it
    // sits at 640 - 10 = 630.
    EXPECT_DOUBLE_EQ(list->thumb()->height(), 80);
    EXPECT_DOUBLE_EQ(list->thumb()->x(), 630);
    EXPECT_DOUBLE_EQ(list->thumb()->y(), 0);
    list->scrollTo(0, 800, 500ms);
    ui.step(1s);
    // Half of the 1600 is scrolled, so the thumb has gone half of its free 400 - 80 = 320.
    EXPECT_DOUBLE_EQ(list->thumb()->y(), 160);
    const QImage shown = ui.stage().grab();
    // The thumb covers y 160 to 240 here. Black at alpha 0.66 leaves about a third of the row's
    // lightness, hence the factor of two.
    EXPECT_LT(shown.pixelColor(635, 200).lightness(), shown.pixelColor(600, 200).lightness() / 2) << "drawn";
}
