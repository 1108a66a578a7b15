/*
 * Checks how pictures are decoded, cut from an atlas, stretched and uploaded to a window. Small
 * pictures are painted in memory with known colours, wrapped as textures and shown by sprites on a
 * test stage, whose grabbed pixels are compared with the expected ones. Atlas tests first pack
 * such pictures into one image with an XML description, then cut the regions out again by name.
 * Sharing is checked through pixel addresses and texture lifetimes.
 */
#include "platform/display/atlas.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "support/environment.h"
#include "support/ui/ui.h"

#include <QBuffer>
#include <QQuickWindow>
#include <QSGTexture>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

/// A 50 x 50 skin: a 5-pixel red border around a green middle.
QImage skin() {
    return Bitmap(50, 50, Qt::red).fillRect(QRectF(5, 5, 40, 40), Qt::green).image();
}

// Encodes in memory, without a file. The buffer writes into the local byte array, which is
// declared first and so outlives it.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(Scale9Image, StretchesTheMiddleAndKeepsTheBorders) {
    test::Ui ui;
    // The grid is given in the picture's own pixels: a middle of 40 x 40 at (5, 5), which leaves
    // borders of 5 in a 50 x 50 picture.
    auto* bar = ui.gpu().make<Scale9Image>(Texture::fromImage(skin()), QRectF(5, 5, 40, 40));
    bar->setSize(640, 90);
    // Cells run row by row, so 0 is the top left corner, 4 the middle and 8 the bottom right. The
    // middle gets 640 - 5 - 5 = 630 by 90 - 5 - 5 = 80.
    const auto cells = bar->cells();
    EXPECT_EQ(cells[0], QRectF(0, 0, 5, 5));
    EXPECT_EQ(cells[4], QRectF(5, 5, 630, 80));
    EXPECT_EQ(cells[8], QRectF(635, 85, 5, 5));

    const QImage shown = ui.stage().grab();
    // The samples hit the four borders and the middle. The last, at y = 95, is below the 90-high
    // bar and must show the white stage.
    for (const auto& [x, y, colour] : {std::tuple{2, 45, Qt::red},
                                       {8, 45, Qt::green},
                                       {637, 45, Qt::red},
                                       {320, 2, Qt::red},
                                       {320, 87, Qt::red},
                                       {320, 45, Qt::green},
                                       {320, 95, Qt::white}})
        EXPECT_EQ(shown.pixelColor(x, y), QColor(colour)) << x << "," << y;
}

TEST(Scale9Image, ShrinksItsBordersInProportionInsideABoxSmallerThanThey) {
    struct Case {
        QRectF grid; // borders of the 50 x 50 skin: left, top, then 50 - right, 50 - bottom
        QSizeF box;
        // Expected border sizes once drawn. When two facing borders exceed the box they share it
        // in proportion: 1 and 48 in a width of 3 become 3/49 and 144/49, which add up to 3. Where
        // the box has room they keep their size, as 1 and 48 do in a height of 200. At a width of
        // 10, borders of 5 and 5 just fit and leave no middle.
        double left, right, top, bottom;
    };
    // A one-unit grid leaves far borders of 48: a bar 3 wide, a line 1 high, a box smaller than both.
    for (const Case& c :
         {Case{QRectF(1, 1, 1, 1), {3, 200}, 3.0 / 49, 3.0 * 48 / 49, 1, 48},
          Case{QRectF(1, 1, 1, 1), {440, 1}, 1, 48, 1.0 / 49, 48.0 / 49},
          Case{QRectF(5, 5, 40, 40), {6, 8}, 3, 3, 4, 4}, Case{QRectF(5, 5, 40, 40), {10, 30}, 5, 5, 5, 5}}) {
        // A new stage for each case, so no pixels of an earlier box are left in the grab.
        test::Ui ui;
        // Set away from the stage's corner, so that anything drawn above or to the left of the box
        // would show up on white.
        const QPointF at(100, 100);
        auto* skinned = ui.gpu().make<Scale9Image>(Texture::fromImage(skin()), c.grid);
        skinned->setSize(c.box.width(), c.box.height());
        skinned->setPosition(at.x(), at.y());
        const std::string label = QString("%1 x %2").arg(c.box.width()).arg(c.box.height()).toStdString();

        const auto cells = skinned->cells();
        const QRectF box(QPointF(), c.box);
        // Empty cells are let through, because the middle has no extent when the borders fill the
        // box.
        for (const QRectF& cell : cells)
            EXPECT_TRUE(cell.isEmpty() || box.contains(cell))
                << label << ": a cell at " << cell.x() << "," << cell.y() << " " << cell.width() << " wide";
        EXPECT_DOUBLE_EQ(cells[0].width(), c.left) << label;
        EXPECT_DOUBLE_EQ(cells[2].width(), c.right) << label;
        EXPECT_DOUBLE_EQ(cells[0].height(), c.top) << label;
        EXPECT_DOUBLE_EQ(cells[6].height(), c.bottom) << label;

        // What shows covers the box and nothing beside it.
        const QImage shown = ui.stage().grab();
        // Rounds outwards to whole pixels; position and boxes are whole numbers here, so the area
        // equals the box.
        const QRect drawnArea = QRectF(at, c.box).toAlignedRect();
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const bool inside = drawnArea.contains(x, y);
                // An assertion rather than an expectation: it stops at the first wrong pixel
                // instead of reporting up to 160000 of them.
                ASSERT_EQ(shown.pixelColor(x, y) != QColor(Qt::white), inside)
                    << label << " at " << x << "," << y;
            }
    }
}

TEST(Scale3Image, KeepsItsEndsAlongOneDirectionOnly) {
    test::Ui ui;
    // The first end is 5 wide and the middle 40, which leaves 5 of the 50 for the other end.
    // Across that direction the whole picture is stretched, here from 50 to 100.
    auto* track = ui.gpu().make<Scale3Image>(Texture::fromImage(skin()), 5, 40);
    track->setSize(300, 100);
    const QImage shown = ui.stage().grab();
    EXPECT_EQ(shown.pixelColor(2, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(150, 5), QColor(Qt::red)); // the 5-pixel top border, doubled
    // The doubled top border ends at 10, so y = 12 is already in the green middle.
    EXPECT_EQ(shown.pixelColor(150, 12), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(297, 50), QColor(Qt::red));
}

TEST(TextureAtlas, CutsPaddedRegionsThatMatchTheirPictures) {
    const QImage arrow = Bitmap(30, 20, Qt::blue).image();
    const QImage dot = Bitmap(12, 12).fillEllipse(QRectF(0, 0, 12, 12), Qt::black).image();
    // Returns the packed picture and its XML description, which go together: the regions in the
    // one are coordinates in the other.
    const auto [picture, xml] = packAtlas({{"back", arrow}, {"dot", dot}, {"skin", skin()}}, "ui.png");
    const TextureAtlas atlas(Texture::fromImage(picture), xml);

    EXPECT_EQ(atlas.names(), (std::vector<QString>{"back", "dot", "skin"}));
    // QImage's comparison also needs equal formats, so the source is first converted to the one
    // the texture holds.
    EXPECT_EQ(atlas.texture("back").image(), arrow.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    EXPECT_EQ(atlas.texture("skin").size(), QSizeF(50, 50));
    // Each region stands apart from its neighbours, its own edge repeated around it.
    const QRect back = atlas.regionOf("back").toRect();
    // One pixel left of the region is padding. It repeats the arrow's blue, so smoothing at the
    // edge does not pull in a neighbour's colour.
    EXPECT_EQ(picture.pixelColor(back.left() - 1, back.top()), QColor(Qt::blue));
    EXPECT_THROW(atlas.texture("missing"), std::out_of_range);

    // Two sprites cut from one region keep their own sizes: widening the first leaves the second
    // at 12.
    const auto first = atlas.image("dot"), second = atlas.image("dot");
    first->setWidth(100);
    EXPECT_DOUBLE_EQ(second->width(), 12);
    const auto bar = atlas.scale9Image("skin", QRectF(5, 5, 40, 40));
    bar->setSize(640, 90);
    EXPECT_EQ(bar->cells()[8], QRectF(635, 85, 5, 5));
    EXPECT_THROW(atlas.scale3Image("missing", 10, 50), std::out_of_range);
}

TEST(TextureAtlas, ReadsItsPictureFromBesideTheDescription) {
    const auto [picture, xml] = packAtlas({{"skin", skin()}}, "ui.png");
    // The description names its picture as ui.png, so the image has to be saved under that name in
    // the same folder.
    const QDir folder(test::scratchDir().filePath("atlas"));
    folder.mkpath(".");
    picture.save(folder.filePath("ui.png"));
    test::writeFile(folder.filePath("ui.xml"), xml);
    EXPECT_EQ(TextureAtlas::fromFile(folder.filePath("ui.xml")).texture("skin").size(), QSizeF(50, 50));
    // A missing description throws, whereas a missing picture file gives a null texture from
    // Texture::fromFile.
    EXPECT_THROW(TextureAtlas::fromFile(folder.filePath("none.xml")), std::runtime_error);
}

TEST(Texture, DecodesPngJpegAndGifAndRefusesOtherBytes) {
    const QImage picture = Bitmap(40, 30, Qt::darkCyan).image();
    // Only the size is compared, since JPEG does not keep exact pixels.
    for (const char* format : {"PNG", "JPEG"})
        EXPECT_EQ(Texture::fromBytes(encoded(picture, format)).size(), QSizeF(40, 30)) << format;
    // Qt reads GIF but does not write it: a one-pixel GIF by hand.
    const QByteArray gif =
        QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c000000000100"
                            "01000002024401003b");
    EXPECT_EQ(Texture::fromBytes(gif).size(), QSizeF(1, 1));
    // Bytes that are no picture give a null texture, not an exception, so callers have to check
    // for it.
    EXPECT_TRUE(Texture::fromBytes("not a picture").isNull());
    EXPECT_TRUE(Texture::fromFile("/no/such/file.png").isNull());
}

TEST(Image, IsTintedMirroredAndDrawnWithShapes) {
    test::Ui ui;
    // Black on the left half and white on the right, so both mirroring and tinting can be seen.
    const Texture half =
        Texture::fromImage(Bitmap(100, 50, Qt::white).fillRect(QRectF(0, 0, 50, 50), Qt::black).image());
    auto* mirrored = ui.gpu().make<Image>(half);
    // A negative scale flips the picture about its own origin, to the span from -100 to 0; the x
    // of 100 brings it back to 0 to 100. Stage x = 25 then shows source x = 75, which is white.
    mirrored->setScaleX(-1);
    mirrored->setX(100);
    auto* tinted = ui.gpu().make<Image>(half);
    // The tint multiplies the pixels: white turns red and black stays black.
    tinted->setColor(QColor(Qt::red));
    tinted->setY(100);
    auto* line = ui.gpu().addChild(makeLine({0, 200}, {200, 200}, 4, Qt::blue));
    const QImage shown = ui.stage().grab();
    EXPECT_EQ(shown.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(75, 25), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(75, 125), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(25, 125), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(100, 200), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(line->width(), 200);
}

TEST(TextureAtlas, RegionsShareTheAtlasPixelsAndOutliveIt) {
    const QImage dot = Bitmap(12, 12).fillEllipse(QRectF(0, 0, 12, 12), Qt::black).image();
    const auto [picture, xml] = packAtlas({{"skin", skin()}, {"dot", dot}}, "ui.png");
    // Lives outside the block below, so it is still in use after the atlas and the whole texture
    // are destroyed.
    QImage kept;
    {
        const Texture whole = Texture::fromImage(picture);
        const TextureAtlas atlas(whole, xml);
        kept = atlas.texture("dot").image();
        // The const accessor matters: bits() would detach the image from its shared data and give
        // the address of a copy.
        const uchar* start = whole.image().constBits();
        EXPECT_GE(kept.constBits(), start);
        EXPECT_LT(kept.constBits(), start + whole.image().sizeInBytes()) << "no copy of its own";
    }
    EXPECT_EQ(kept, dot.convertToFormat(QImage::Format_RGBA8888_Premultiplied));
    // The region lies wholly outside the picture, which gives a null texture.
    EXPECT_TRUE(Texture::fromImage(picture).region(QRectF(-20, -20, 10, 10)).isNull());
}

TEST(Texture, IsUploadedOnceForEveryNodeOfAWindowAndReleasedWithTheLast) {
    test::Ui ui;
    // Scene graph textures belong to a QQuickWindow, so the stage's window must be one.
    auto* window = qobject_cast<QQuickWindow*>(ui.stage().window());
    ASSERT_NE(window, nullptr);
    const Texture picture = Texture::fromImage(skin());
    auto first = picture.uploadedTo(window);
    // A copied Texture finds the same upload, while a texture made from a newly painted skin()
    // gets its own, even though its pixels look the same.
    auto second = Texture(picture).uploadedTo(window);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(Texture::fromImage(skin()).uploadedTo(window), first) << "other pixels, another texture";
    // A weak pointer does not keep the upload alive. It expires after both resets although the
    // picture still exists, so the picture holds no lasting share of it.
    const std::weak_ptr<QSGTexture> released = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(Texture().uploadedTo(window), nullptr);

    // Sprites of the same picture draw it alike through the one texture, nine-sliced or not.
    ui.gpu().make<Image>(picture);
    auto* bar = ui.gpu().make<Scale9Image>(picture, QRectF(5, 5, 40, 40));
    bar->setSize(200, 60);
    bar->setY(100);
    const QImage shown = ui.stage().grab();
    EXPECT_EQ(shown.pixelColor(25, 25), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(2, 130), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(100, 130), QColor(Qt::green));
    // The bar is 200 wide with a border of 5, so x = 198 is in the red right border.
    EXPECT_EQ(shown.pixelColor(198, 130), QColor(Qt::red));
}
