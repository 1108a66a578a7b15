/*
 * Checks the kit's shared UI helpers: stage measuring, score colours, styles, ready-made parts,
 * touch gestures and the launch image. Tests that need a stage open a KitWindow, add a part to its
 * screen when it must be tapped or found, drive it through window.ui and read back geometry, text
 * or listener results. UiManager is called through static members and remembers things between
 * calls, such as the scale, the start of a touch and the landing image. The order of calls
 * therefore matters: a touch has to begin before it can end as a tap or swipe, and showLanding
 * comes before hideLanding.
 */
#include "kit_fixture.h"
#include "platform/display/shapes.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

using namespace oralnest;
using test::KitWindow;

TEST(UiManager, MeasuresTheCanvasOfTheStage) {
    struct Case {
        int width, height;
        double scale;
        int offetHeight;
    };
    // The scale is width / 640 and offetHeight is height / scale - 920, cut towards zero. For
    // 1080x1920 that is 1920 / 1.6875 = 1137.8, so 217. For 768x1024 it is 853.3 - 920 = -66.7,
    // which must give -66 and not -67, so rounding down would fail here.
    for (const Case& c : {Case{640, 960, 1, 40}, Case{1080, 1920, 1.6875, 217}, Case{768, 1024, 1.2, -66},
                          Case{640, 920, 1, 0}}) {
        UiManager::measure(c.width, c.height);
        EXPECT_DOUBLE_EQ(UiManager::scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(UiManager::offetHeight, c.offetHeight) << c.width << "x" << c.height;
        EXPECT_EQ(UiManager::enabledWidth, c.width);
    }
}

TEST(UiManager, GivesScoresTheirStyleClass) {
    // The pairs sit on both sides of each band's edge: red is 0 to 59, orange 60 to 79, green 80
    // to 100. Scores outside 0 to 100 get no class at all, which is nullopt and not an empty name.
    const std::vector<std::pair<int, std::optional<QString>>> cases{
        {-1, std::nullopt}, {0, "red"},    {59, "red"},    {60, "orange"},
        {79, "orange"},     {80, "green"}, {100, "green"}, {101, std::nullopt}};
    for (const auto& [score, colour] : cases)
        EXPECT_EQ(UiManager::getScoreColor(score), colour) << score;
}

TEST(UiManager, StyleSheetHoldsTheAppsClasses) {
    KitWindow window;
    const auto& style = UiManager::style();
    const std::vector<std::pair<QString, QColor>> colours{
        {"red", QColor(0xFD576E)},  {"blue", QColor(0xFF9C00)},   {"green", QColor(0x1ABB9B)},
        {"role", QColor(0x00A79E)}, {"black", QColor(Qt::black)}, {"white", QColor(0xFFFFFF)},
        {"gray", QColor(0xCFD1D2)}, {"orange", QColor(0xFF9936)}};
    for (const auto& [name, colour] : colours) {
        // A missing class has to end the test here, because the next line dereferences what find
        // returns.
        ASSERT_TRUE(style.find(name)) << name;
        EXPECT_EQ(style.find(name)->color, colour) << name;
    }
    EXPECT_EQ(style.find("fontSizeMax")->size, 64);
    EXPECT_EQ(style.find("fontSizeSmall")->size, 24);
    EXPECT_EQ(style.find("resultBestScore")->bold, true);
    EXPECT_EQ(style.find("leading")->leading, 15);
    EXPECT_EQ(style.find("alignRight")->align, display::Align::Right);
}

TEST(UiManager, TextFieldAppliesOnlyTheGivenPlaceAndSize) {
    KitWindow window;
    // A height of 0 means "not given", so the field keeps no explicit height. An x of 0 simply
    // leaves the field at 0.
    auto plain = UiManager::getTextField("Hello", 0, 30, 200, 0, Qt::red, 30, true);
    EXPECT_EQ(plain->x(), 0);
    EXPECT_EQ(plain->y(), 30);
    EXPECT_EQ(plain->width(), 200);
    EXPECT_FALSE(plain->hasExplicitHeight());
    EXPECT_EQ(plain->format().color, QColor(Qt::red));
    EXPECT_EQ(plain->format().size, 30);
    EXPECT_TRUE(plain->format().bold);

    // With the HTML flag on, text() has to begin with the words inside the span, not with the tag
    // itself.
    auto styled = UiManager::getTextField(R"(<span class="green">你好</span> <img src="file:///etc/passwd">)",
                                          0, 0, 400, 0, Qt::red, 30, false, true, true);
    EXPECT_TRUE(styled->isHtml());
    EXPECT_TRUE(styled->text().startsWith("你好")) << styled->text();
    // The ampersand in the input becomes &amp; once, and those of the new entities stay as they
    // are. Escaping & after the other characters would turn &lt; into &amp;lt; and fail here.
    EXPECT_EQ(UiManager::escape(R"(<b>"Tom" & Jerry</b>)"), "&lt;b&gt;&quot;Tom&quot; &amp; Jerry&lt;/b&gt;");
}

TEST(UiManager, ButtonTakesItsSkinsSizeOrTheOneGiven) {
    KitWindow window;
    // Width and height are 0, so the button takes the skin's own 320x68. The grid keeps 30 units
    // at the left end and, since 320 - 30 - 260 = 30, as many at the right.
    auto skinned = UiManager::getButton(
        "确定", 10, 0, 0, 0, Qt::white, 30,
        TextureManager::getScale9Image(TextureManager::BTN_BG_GREEN_DARK, {30, 0, 260, 68}));
    EXPECT_EQ(skinned->x(), 10);
    EXPECT_EQ(skinned->width(), 320);
    EXPECT_EQ(skinned->height(), 68);
    EXPECT_EQ(skinned->label(), "确定");
    EXPECT_EQ(skinned->labelField().format().size, 30);

    auto* area = window.screen().addChild(UiManager::getButton({}, 100, 100, 130, 90));
    int taps = 0;
    area->addEventListener(display::Button::TRIGGERED, *area, [&] { ++taps; });
    // The point lies inside the area, which runs from 100 to 230 across and from 100 to 190 down.
    window.ui.tapAt({150, 150});
    EXPECT_EQ(taps, 1) << "a button without skins is an invisible area that takes taps";
}

TEST(UiManager, CommonHeaderPlacesTitleAndItems) {
    KitWindow window;
    std::vector<std::unique_ptr<display::Sprite>> left, right;
    left.push_back(TextureManager::getImage(TextureManager::BACK));
    right.push_back(std::make_unique<display::Quad>(60, 40));
    // The header takes over both lists, so the items are reached through leftItems() and
    // rightItems() from here on.
    auto* header = window.screen().addChild(UiManager::getCommonHeader(
        TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, {5, 5, 40, 40}), "课文",
        display::TextFormat{.size = 36, .color = Qt::white, .bold = true}, std::move(left),
        std::move(right)));
    EXPECT_EQ(header->width(), 640);
    EXPECT_EQ(header->height(), 90);
    EXPECT_EQ(header->leftItems().at(0)->x(), 20);
    // The item is 60 wide, so its right edge is at 600, which leaves 40 to the header's edge at
    // 640. The left item starts 20 in.
    EXPECT_DOUBLE_EQ(header->rightItems().at(0)->x() + 60, 600);
    const display::Sprite* title = window.ui.find("课文");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->x() + title->width() / 2, 320, 0.5);
    EXPECT_FALSE(UiManager::getCommonHeader(nullptr, "")->title()) << "an empty title shows none";
}

TEST(UiManager, TapIsATouchThatEndsLessThanTwentyUnitsFromItsStart) {
    KitWindow window;
    auto* target = window.screen().make<display::Quad>(400, 400);
    target->setPosition(100, 100);
    struct Case {
        double distance;
        bool tap;
    };
    // The limit itself is excluded: 19.9 still counts as a tap, 20 does not.
    for (const Case& c : {Case{0, true}, Case{19.9, true}, Case{20, false}, Case{60, false}}) {
        std::vector<bool> results;
        // isClick has to see the whole touch, as it compares the end with the start it noted when
        // the touch began.
        target->addEventListener(display::Sprite::TOUCH, *target, [&](const display::TouchEvent& event) {
            results.push_back(UiManager::isClick(*target, event));
        });
        window.ui.press({200, 200});
        // This strays about 85 units from the start, yet a release close to the start still makes
        // a tap. What counts is where the touch ends, not how far it went in between.
        window.ui.moveTo({260, 260});
        window.ui.release({200 + c.distance, 200});
        // The listener refers to this round's results vector, so it must be gone before the next
        // round makes a new one.
        target->removeEventListener(display::Sprite::TOUCH, *target);
        ASSERT_EQ(results.size(), 3u);
        EXPECT_FALSE(results[0]) << "began";
        EXPECT_FALSE(results[1]) << "a move is never a tap";
        EXPECT_EQ(results[2], c.tap) << c.distance;
    }
    // The end forgets the start: an end without a new start is no tap.
    display::TouchEvent ended{.phase = display::TouchPhase::Ended, .global = {200, 200}, .target = target};
    EXPECT_FALSE(UiManager::isClick(*target, ended));
}

TEST(UiManager, SwipeMustMoveFurtherThanTheThreshold) {
    KitWindow window;
    auto* target = window.screen().make<display::Quad>(640, 400);
    // A swipe needs more than 150 units: 151 is "right" and -151 is "left", while exactly 150
    // either way gives an empty string.
    for (const auto& [dx, direction] : std::vector<std::pair<double, QString>>{
             {150, ""}, {151, "right"}, {-151, "left"}, {-150, ""}, {10, ""}}) {
        // Tells a listener that never saw the touch end from one that got the empty "no swipe"
        // answer.
        QString result = "unset";
        target->addEventListener(display::Sprite::TOUCH, *target, [&](const display::TouchEvent& event) {
            // Called for each phase, before the check for the end, because isMove needs the
            // beginning of the touch to measure from. Calling it just for the ended event would
            // leave it without a start.
            const QString move = UiManager::isMove(*target, event);
            if (event.ended())
                result = move;
        });
        window.ui.press({300, 200});
        window.ui.moveTo({300 + dx, 200});
        window.ui.release({300 + dx, 200});
        target->removeEventListener(display::Sprite::TOUCH, *target);
        EXPECT_EQ(result, direction) << dx;
    }
}

TEST(UiManager, LaunchImageCoversTheStageAndSlidesAway) {
    KitWindow window({1080, 1920});
    UiManager::showLanding(window.ui.stage().nativeLayer());
    // The image is decoded on a worker, so landing() stays null until the result has come back to
    // this thread.
    ASSERT_TRUE(test::spinUntil([] { return UiManager::landing() != nullptr; }));
    const display::Sprite* image = UiManager::landing();
    EXPECT_GE(image->width(), 1080);
    EXPECT_GE(image->height(), 1920);
    EXPECT_NEAR(image->x() + image->width() / 2, 540, 0.5) << "centred";
    auto* screen = window.screen().make<display::Quad>(640, 920);
    int touches = 0;
    screen->addEventListener(display::Sprite::TOUCH, *screen, [&](const display::TouchEvent&) { ++touches; });
    UiManager::hideLanding();
    // After 400ms the image is part of the way through its fade, still present but translucent.
    // The further 600ms below bring the total to one second, by which time it is gone and
    // landing() is null again.
    window.ui.step(400ms);
    ASSERT_TRUE(UiManager::landing());
    EXPECT_LT(UiManager::landing()->alpha(), 1);
    window.ui.tapAt({540, 960});
    EXPECT_GT(touches, 0) << "the screen below takes taps while the image fades";
    window.ui.step(600ms);
    EXPECT_EQ(UiManager::landing(), nullptr);
    UiManager::hideLanding(); // nothing shown: nothing happens
}

TEST(UiManager, ALaunchImageDecodedAfterItsHideWasAskedIsNeverShown) {
    KitWindow window;
    display::Sprite& native = window.ui.stage().nativeLayer();
    // Comparing the number of children also catches an image that was added to the layer although
    // landing() reports none.
    const int before = native.numChildren();
    auto* screen = window.screen().make<display::Quad>(640, 920);
    int touches = 0;
    screen->addEventListener(display::Sprite::TOUCH, *screen, [&](const display::TouchEvent&) { ++touches; });
    UiManager::showLanding(native);
    // Nothing lets the event loop run between the two calls, so the hide is sure to come before
    // the decoded image is delivered.
    UiManager::hideLanding(); // the decode is still on its worker: its result reaches this thread later
    test::settle();
    window.ui.step(1s);
    EXPECT_EQ(UiManager::landing(), nullptr);
    EXPECT_EQ(native.numChildren(), before);
    window.ui.tapAt({320, 460});
    EXPECT_GT(touches, 0) << "nothing lies over the screen";
}

TEST(UiManager, TextInputTakesItsSkinPromptAndLimit) {
    KitWindow window;
    auto* input = window.screen().addChild(
        UiManager::getTextInput(TextureManager::getScale9Image(TextureManager::INPUT_BG, {20, 20, 460, 40}),
                                40, 200, 560, 80, Qt::red, 30, "请输入用户名", 6, true));
    EXPECT_EQ(input->x(), 40);
    EXPECT_EQ(input->y(), 200);
    EXPECT_EQ(input->width(), 560);
    EXPECT_EQ(input->height(), 80);
    EXPECT_EQ(input->prompt(), "请输入用户名");
    EXPECT_EQ(input->maxChars(), 6);
    EXPECT_TRUE(input->isPassword());
    // The tap gives the input the focus, so that the typed keys reach it.
    window.ui.tap(*input);
    window.ui.type("abcdefgh");
    // Of the eight typed characters the limit of 6 keeps the first six. Without a limit given, the
    // default is 15, and a null skin is accepted.
    EXPECT_EQ(input->text(), "abcdef");
    EXPECT_EQ(UiManager::getTextInput(nullptr)->maxChars(), 15);
}
