/*
 * Checks the packed textures that the interface draws from: that the names and the regions match,
 * that sizes come out in design units whatever the pixel scale, and that neighbouring regions stay
 * apart. Tests on the real atlases open a KitWindow first; the last test packs small atlases of
 * its own in a scratch folder and loads them through an AtlasSlot.
 */
#include "kit_fixture.h"
#include "shell/edition_ui.h"
#include "support/environment.h"

#include <gtest/gtest.h>

using namespace oralnest;
using test::KitWindow;

TEST(TextureAtlas, HoldsEveryRegionTheCodeAsksFor) {
    KitWindow window;
    const auto names = TextureManager::names();
    EXPECT_EQ(names.size(), 126u + 100u);
    for (const QString& name : names)
        EXPECT_TRUE(TextureManager::has(name)) << name;
    // With each name found above, equal counts leave no room for a region that no name asks for.
    EXPECT_EQ(TextureManager::atlas().names().size(), names.size()) << "and nothing else";

    const auto frames = AnimationManager::names();
    // The count fits 24 loading frames, 0 to 23, and 12 audit frames, 0 to 11.
    EXPECT_EQ(frames.size(), 36u);
    for (const QString& name : frames)
        EXPECT_TRUE(AnimationManager::has(name)) << name;
    EXPECT_TRUE(AnimationManager::has("loading0023"));
    EXPECT_TRUE(AnimationManager::has("audit0011"));
}

// The number is simply appended to "pro-a00", so names grow longer from 10 on and sorting them as
// text would not give the ring's order.
TEST(TextureAtlas, NamesRingFramesWithoutPadding) {
    EXPECT_EQ(TextureManager::progressRingFrame(0), "pro-a000");
    EXPECT_EQ(TextureManager::progressRingFrame(7), "pro-a007");
    EXPECT_EQ(TextureManager::progressRingFrame(10), "pro-a0010");
    EXPECT_EQ(TextureManager::progressRingFrame(99), "pro-a0099");
    EXPECT_EQ(UIManager::RECT_GREEN_DARK, "rect-green-dark");
    EXPECT_TRUE(UIManager::font.isEmpty());
}

TEST(TextureAtlas, ImagesAreSizedInDesignUnitsAndDrawnFiner) {
    KitWindow window;
    EXPECT_EQ(TextureManager::scale(), 2);
    auto first = TextureManager::getImage(TextureManager::MIG);
    auto second = TextureManager::getImage(TextureManager::MIG);
    // Each request makes a new image, so moving one leaves the other where it was.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->width(), 80);
    EXPECT_EQ(first->height(), 80);
    EXPECT_EQ(first->texture().width(), 160) << "twice as many pixels as design units";
    first->setPosition(10, 10);
    EXPECT_EQ(second->x(), 0) << "independent images";
    // A region is a whole number of pixels wide: 94 or 95 pixels at scale 2 give 47 or 47.5, both
    // within the tolerance.
    EXPECT_NEAR(TextureManager::sizeOf(TextureManager::SYNC_ON).width(), 47.25, 0.3);

    auto loading = AnimationManager::getImage("loading000");
    auto again = AnimationManager::getImage("loading000");
    // A display object has one parent and one place, so showing a frame twice takes two images.
    window.screen().addChild(std::move(loading));
    window.screen().addChild(std::move(again))->setX(200);
    EXPECT_EQ(window.screen().numChildren(), 2) << "one frame shown twice at once";
}

TEST(TextureAtlas, NineSliceKeepsItsBordersInDesignUnits) {
    KitWindow window({1080, 1920});
    auto* skin = window.screen().addChild(
        TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, {5, 5, 40, 40}));
    skin->setSize(640, 90);
    EXPECT_EQ(skin->width(), 640);
    // The cells are in texture pixels, hence the division by the scale. Cell 0 is the top left
    // corner, 4 the centre and 8 the bottom right. Borders of 5 leave 640 - 10 = 630 by 90 - 10 =
    // 80 for the centre.
    const auto cells = skin->picture().cells();
    const double scale = TextureManager::scale();
    EXPECT_DOUBLE_EQ(cells[0].width() / scale, 5);
    EXPECT_DOUBLE_EQ(cells[0].height() / scale, 5);
    EXPECT_DOUBLE_EQ(cells[8].width() / scale, 5);
    EXPECT_DOUBLE_EQ(cells[4].width() / scale, 630);
    EXPECT_DOUBLE_EQ(cells[4].height() / scale, 80);
    // On the stage 1080 pixels cover 640 units, a factor of 1.6875, so the height of 90 becomes
    // 151.875.
    const QRectF onStage = skin->boundsIn(nullptr);
    EXPECT_NEAR(onStage.width(), 1080, 0.5);
    EXPECT_NEAR(onStage.height(), 90 * 1.6875, 0.5);

    auto track = TextureManager::getScale3Image(TextureManager::TOGGLE_TRACK_ON, 10, 50, "horizontal");
    // A horizontal three-part image stretches only across, so its grid takes the region's full
    // height.
    EXPECT_EQ(track->grid(),
              QRectF(10, 0, 50, TextureManager::sizeOf(TextureManager::TOGGLE_TRACK_ON).height()));
}

TEST(TextureAtlas, RegionsStandApartSoThatScalingBleedsNoNeighbourIn) {
    KitWindow window;
    const auto names = TextureManager::atlas().names();
    std::vector<QRectF> regions;
    for (const QString& name : names)
        regions.push_back(TextureManager::atlas().regionOf(name));
    // Growing one rectangle of a pair by 2 pixels is enough to measure the gap between them, so
    // each pair is visited once.
    for (size_t one = 0; one < regions.size(); ++one)
        for (size_t other = one + 1; other < regions.size(); ++other)
            ASSERT_FALSE(regions[one].adjusted(-2, -2, 2, 2).intersects(regions[other]))
                << names[one] << " and " << names[other] << " are closer than 2 pixels";
    // Such a screen needs 1.6875 pixels for each design unit; with fewer the images would be
    // enlarged.
    EXPECT_GE(TextureManager::scale(), 1080.0 / 640) << "sharp on a 1080-wide screen";
}

TEST(TextureAtlas, AnUnknownNameIsAnError) {
    KitWindow window;
    EXPECT_THROW(TextureManager::getImage("no-such-region"), std::out_of_range);
    // The loading frames end at 0023, so this is the first number past them.
    EXPECT_THROW(AnimationManager::getImage("loading0024"), std::out_of_range);
}

namespace {

QImage filled(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

} // namespace

TEST(TextureAtlas, ALaterStartKeepsTheAtlasOfTheSameFileAndReadsAChangedOne) {
    // The XML refers to its picture as "a.png", so the picture is saved under that name beside it.
    const auto [picture, xml] = display::packAtlas({{"skin", filled(8)}}, "a.png");
    const QDir folder(test::scratchDir().filePath("slot"));
    folder.mkpath(".");
    picture.save(folder.filePath("a.png"));
    test::writeFile(folder.filePath("a.xml"), xml);
    AtlasSlot slot("unused");
    slot.load(folder.filePath("a.xml"));
    // Kept only for comparison: the same identity after a second load means that the texture was
    // not read again.
    const void* first = slot.get().atlas.texture("skin").identity();
    slot.load(folder.filePath("a.xml"));
    EXPECT_EQ(slot.get().atlas.texture("skin").identity(), first);

    // The path stays the same while both files change, so the slot must go by more than the path
    // to notice.
    const auto [larger, largerXml] = display::packAtlas({{"skin", filled(8)}, {"dot", filled(4)}}, "a.png");
    larger.save(folder.filePath("a.png"));
    test::writeFile(folder.filePath("a.xml"), largerXml);
    slot.load(folder.filePath("a.xml"));
    EXPECT_TRUE(slot.get().atlas.has("dot"));
}
