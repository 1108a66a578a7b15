/*
 * Checks the sprite tree: who owns a child, when sprites join the stage, how coordinates and sizes
 * are worked out, and how touches travel. Pad gives the touch tests an area to hit. A press picks
 * the target, and its events climb from there through the parents until the release. Owner objects
 * limit how long listeners live, which matters because the lambdas capture locals by reference.
 */
#include "platform/display/sprite.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

/// A sprite that takes touches on its own area, like a picture.
class Pad : public Sprite {
public:
    Pad(double width, double height) { setSize(width, height); }

protected:
    bool hitsOwnArea() const override { return true; }
};

QPointF rounded(QPointF point) {
    return {std::round(point.x() * 1000) / 1000, std::round(point.y() * 1000) / 1000};
}

} // namespace

TEST(Sprite, AParentOwnsItsChildrenAndADestroyedChildLeavesIt) {
    auto parent = std::make_unique<Sprite>();
    auto* first = parent->make<Sprite>();
    auto* second = parent->addChildAt(std::make_unique<Pad>(10, 10), 0);
    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(parent->getChildAt(0), second);
    EXPECT_EQ(first->parent(), parent.get());

    std::unique_ptr<Sprite> taken = first->removeFromParent();
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 1);

    parent->addChild(std::move(taken));
    Weak<Sprite> watched(first);
    // removeChild hands ownership back, so second is detached before it is destroyed.
    // removeChildren then destroys what is left, which empties the weak pointer.
    delete parent->removeChild(second).release();
    parent->removeChildren();
    EXPECT_FALSE(watched);
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST(Sprite, RefusesToHoldItsOwnAncestor) {
    auto parent = std::make_unique<Sprite>();
    auto* child = parent->make<Sprite>();
    auto* grandchild = child->make<Sprite>();
    std::unique_ptr<Sprite> detachedParent(parent.release());
    // Accepting it would close a ring in which the three sprites own one another and nothing
    // outside owns them.
    EXPECT_THROW(grandchild->addChild(std::move(detachedParent)), std::invalid_argument);
}

TEST(Sprite, ChildrenJoinAndLeaveTheStageWithTheirParent) {
    test::Ui ui;
    QStringList seen;
    auto branch = std::make_unique<Sprite>();
    auto* leaf = branch->make<Sprite>();
    const Owner owner;
    branch->addEventListener(Sprite::ADDED_TO_STAGE, owner, [&] { seen << "branch+"; });
    leaf->addEventListener(Sprite::ADDED_TO_STAGE, owner, [&] { seen << "leaf+"; });
    leaf->addEventListener(Sprite::REMOVED_FROM_STAGE, owner, [&] { seen << "leaf-"; });
    EXPECT_EQ(leaf->stage(), nullptr);

    auto* onStage = ui.gpu().addChild(std::move(branch));
    EXPECT_EQ(leaf->stage(), &ui.stage());
    onStage->dispose();
    EXPECT_EQ(leaf->stage(), nullptr);
    // The parent hears of joining before its child. The branch has no listener for removal, so
    // just the leaf's is logged.
    EXPECT_EQ(seen, QStringList({"branch+", "leaf+", "leaf-"}));
}

TEST(Sprite, ConvertsPointsThroughScaleRotationPivotAndMirroring) {
    test::Ui ui;
    auto* outer = ui.gpu().make<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto* inner = outer->make<Pad>(40, 20);
    inner->setPosition(10, 10);
    inner->setPivot(20, 10);
    inner->setRotation(90);
    // The pivot (20, 10) lands on the inner position (10, 10), which outer doubles and shifts to
    // (120, 70). Ten units right of the pivot turn into ten units down, so (30, 10) becomes (10,
    // 20) in outer and (120, 90) globally.
    EXPECT_EQ(rounded(inner->localToGlobal({20, 10})), QPointF(120, 70));
    EXPECT_EQ(rounded(inner->localToGlobal({30, 10})), QPointF(120, 90));
    EXPECT_EQ(rounded(inner->globalToLocal({120, 90})), QPointF(30, 10));

    inner->setRotation(0);
    inner->setScaleX(-1);
    // Mirrored about the pivot, the same point goes ten units left, to (0, 10) in outer and (100,
    // 70) globally. In outer the pad spans -10 to 30 across and 0 to 20 down, hence the rectangle
    // below.
    EXPECT_EQ(rounded(inner->localToGlobal({30, 10})), QPointF(100, 70));
    EXPECT_EQ(outer->boundsIn(nullptr).toRect(), QRect(80, 50, 80, 40));
}

TEST(Sprite, ReportsTheExtentOfItsChildrenUnlessGivenASize) {
    Sprite holder;
    auto* a = holder.make<Pad>(50, 20);
    auto* b = holder.make<Pad>(30, 30);
    a->setPosition(10, 0);
    b->setPosition(40, 40);
    // The extent is measured from the holder's origin, not from the nearest child: b reaches 40 +
    // 30 = 70 although a starts at 10. Scaled by 2, b reaches 100.
    EXPECT_DOUBLE_EQ(holder.width(), 70);
    EXPECT_DOUBLE_EQ(holder.height(), 70);
    b->setScale(2);
    EXPECT_DOUBLE_EQ(holder.width(), 100);
    holder.setWidth(640);
    EXPECT_DOUBLE_EQ(holder.width(), 640);
    EXPECT_DOUBLE_EQ(holder.height(), 100);
}

TEST(Touch, BubblesFromTheTopmostHitUpToTheStage) {
    test::Ui ui;
    auto* row = ui.gpu().make<Sprite>();
    row->setPosition(0, 100);
    auto* under = row->make<Pad>(200, 100);
    auto* over = row->make<Pad>(100, 100);
    auto* hidden = row->make<Pad>(200, 100);
    hidden->setVisible(false);
    auto* passive = row->make<Pad>(200, 100);
    passive->setTouchable(false);
    under->setName("under");
    over->setName("over");

    QStringList log;
    const Owner owner;
    for (Sprite* each : std::initializer_list<Sprite*>{under, over, row, &ui.gpu()})
        each->addEventListener(Sprite::TOUCH, owner, [&log, each](const TouchEvent& touch) {
            const QString phase = touch.began() ? "began" : touch.moved() ? "moved" : "ended";
            log << QString("%1:%2@%3")
                       .arg(phase, touch.target->name(), each == touch.currentTarget ? "ok" : "?");
        });

    // The hidden and the untouchable pad lie on top but are passed over, so over is hit. The
    // release at x 150 is outside its 100 units and still goes to it. Its sibling under hears
    // nothing.
    ui.press({50, 150});
    ui.moveTo({60, 150});
    ui.release({150, 150});
    EXPECT_EQ(
        log, QStringList({"began:over@ok", "began:over@ok", "began:over@ok", "moved:over@ok", "moved:over@ok",
                          "moved:over@ok", "ended:over@ok", "ended:over@ok", "ended:over@ok"}));
    log.clear();
    ui.tapAt({150, 150});
    EXPECT_EQ(log.first(), "began:under@ok");
    log.clear();
    ui.tapAt({150, 50});
    EXPECT_TRUE(log.isEmpty());
}

TEST(Touch, ATapEndsWithinTwentyUnitsOfItsStartInTheTargetsOwnCoordinates) {
    test::Ui ui;
    auto* screen = ui.gpu().make<Sprite>();
    screen->setScale(0.5);
    auto* pad = screen->make<Pad>(400, 400);
    struct Case {
        double moved; // in pad units
        bool tap;
    };
    for (const Case& c : {Case{0, true}, Case{19.9, true}, Case{20, false}, Case{60, false}}) {
        int taps = 0;
        // Declared inside the loop, so that this case's listener ends before taps goes out of
        // scope.
        const Owner owner;
        pad->addEventListener(Sprite::TOUCH, owner,
                              [&](const TouchEvent& touch) { taps += Gestures::isClick(*pad, touch); });
        ui.press({50, 50});
        // This detour of 200 pad units must not matter, as the end is compared with the start. At
        // scale 0.5 a move of 19.9 pad units is 9.95 on the stage.
        ui.moveTo({150, 150});
        ui.release({50 + c.moved / 2, 50});
        EXPECT_EQ(taps, c.tap ? 1 : 0) << c.moved;
    }
}

TEST(Touch, ASwipeMustGoFurtherThanTheCoefficientInStagePixels) {
    test::Ui ui;
    auto* pad = ui.gpu().make<Pad>(640, 400);
    for (const auto& [dx, expected] :
         {std::pair{150.0, ""}, {151.0, "right"}, {-151.0, "left"}, {40.0, ""}}) {
        // Tells an end event that did not arrive ("none") from an end without a swipe (empty).
        QString result = "none";
        const Owner owner;
        pad->addEventListener(Sprite::TOUCH, owner, [&](const TouchEvent& touch) {
            const QString move = Gestures::isMove(*pad, touch);
            if (touch.ended())
                result = move;
        });
        ui.drag({320, 200}, {dx, 0});
        EXPECT_EQ(result, expected) << dx;
    }
}

TEST(Touch, GoesOnUpwardsWhenAHandlerDestroysItsTarget) {
    test::Ui ui;
    auto* row = ui.gpu().make<Sprite>();
    auto* pad = row->make<Pad>(100, 100);
    const Owner owner;
    // The pointer returned by removeChild is a temporary, so pad is destroyed while its own
    // listener is still running.
    pad->addEventListener(Sprite::TOUCH, owner,
                          [&](const TouchEvent&) { std::ignore = row->removeChild(pad); });
    std::vector<const Sprite*> targets;
    row->addEventListener(Sprite::TOUCH, owner,
                          [&](const TouchEvent& touch) { targets.push_back(touch.target); });
    ui.press({50, 50});
    ui.release({50, 50});
    EXPECT_EQ(targets, std::vector<const Sprite*>{nullptr})
        << "the row still hears the press, without the destroyed target; the release reaches nobody";
    EXPECT_EQ(row->numChildren(), 0);
}
