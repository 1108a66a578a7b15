// A sample screen made of the kit's parts, at the design size and on a 1080-wide screen, saved as screenshots
// for looking at, and checked for texts that overlap or leave the screen.

#include "kit_fixture.h"
#include "platform/display/text_field.h"
#include "platform/system/folders.h"
#include "records/state_manager.h"
#include "shell/menu_bar.h"
#include "shell/tab_bar.h"
#include "shell/user_header.h"
#include "support/fake_network.h"

#include <gtest/gtest.h>

using namespace oralnest;
using display::Sprite;
using test::KitWindow;

namespace {

// Scale-nine grids: the part inside the rectangle stretches, the border around it keeps its size.
// GRID leaves 5 units at the left and top, ROUND_GRID leaves 10 so that rounded corners are not
// stretched.
const QRectF GRID(5, 5, 40, 40);
const QRectF ROUND_GRID(10, 10, 30, 30);

display::TextFormat text(double size, QColor colour, bool bold = false) {
    return {.size = size, .color = colour, .bold = bold};
}

/// A settings-like row: icon, label, value, arrow.
void addRow(Sprite& parent, double y, const QString& icon, const QString& label, const QString& value) {
    // The parts become children of parent, not of the row's background, so each position has to
    // include y. For y = 180 the background covers 180 to 270 and the icon sits at 203.
    auto* row = parent.addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_LIGHT, GRID));
    row->setSize(640, 90);
    row->setY(y);
    auto* picture = parent.addChild(TextureManager::getImage(icon));
    picture->setPosition(30, y + 23);
    auto* name = parent.make<display::TextField>(label, text(30, QColor(0x333333)));
    // The field has no size set, so its height comes from its text, and half of what is left of
    // the row's 90 centres it.
    name->setPosition(94, y + (90 - name->height()) / 2);
    auto* right = parent.make<display::TextField>(value, text(26, QColor(UiManager::QX_COLOR)));
    // Aligned by its right edge: whatever the value's width, it ends at 580, 12 units before the
    // arrow at 592.
    right->setPosition(580 - right->width(), y + (90 - right->height()) / 2);
    auto* drill = parent.addChild(TextureManager::getImage(TextureManager::DRILL));
    drill->setPosition(592, y + 27);
}

// Fills the screen from top to bottom in design units, 640 wide. The rows take 90 to 360, the card
// 375 to 645, the stars start at 656 and the buttons at 742. Children added later are drawn on
// top, so the backgrounds have to come first.
void buildSampleScreen(Sprite& screen) {
    auto* bg = screen.addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID));
    // offetHeight is the height a stage has beyond 920 units, so it must already be measured for
    // this window. It is 0 at 640x920 and 217 at 1080x1920, which makes the background 1137 high.
    bg->setSize(640, 920 + UiManager::offetHeight);
    screen.addChild(UiManager::getUserHeader());

    // An empty value still makes a text field, but shownTexts leaves it out of the overlap check.
    addRow(screen, 90, TextureManager::XUEXIZUJI, "学习足迹", "");
    addRow(screen, 180, TextureManager::YONGHUMING, "用户名", "李小明");
    addRow(screen, 270, TextureManager::SELECT_SCHOOL, "学校", "实验小学");

    auto* card =
        screen.addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, ROUND_GRID));
    card->setSize(600, 270);
    card->setPosition(20, 375);
    auto* sentence = screen.addChild(UiManager::getTextField(
        R"(<span class="fontSizeNormal"><span class="green">Good morning,</span> <span class="black">Miss Li!</span></span>)",
        40, 390, 560, 0, Qt::black, 30, true, true, true));
    // Marks the variable as used, so that naming the part causes no unused-variable warning.
    std::ignore = sentence;
    const QStringList buttons{TextureManager::MIG, TextureManager::RECORD, TextureManager::FINISH,
                              TextureManager::PLAY_ORIGINAL};
    for (int index = 0; index < buttons.size(); ++index) {
        auto* button = screen.addChild(TextureManager::getImage(buttons[index]));
        // Puts the four pictures at x = 50, 160, 270 and 380.
        button->setPosition(50 + index * 110, 445);
    }
    auto* ring = screen.addChild(TextureManager::getImage(TextureManager::progressRingFrame(60)));
    // The ring goes over the first picture and the audit frame over the second, at the same
    // positions. The overlap check looks at texts alone, so pictures may lie on each other.
    ring->setPosition(50, 445);
    auto* audit = screen.addChild(AnimationManager::getImage(AnimationManager::auditFrame(3)));
    audit->setPosition(160, 445);
    const QStringList levels{TextureManager::ICON_SCORE_5, TextureManager::ICON_SCORE_4,
                             TextureManager::ICON_SCORE_3, TextureManager::ICON_SCORE_2,
                             TextureManager::ICON_SCORE_1};
    for (int index = 0; index < levels.size(); ++index) {
        auto* level = screen.addChild(TextureManager::getImage(levels[index]));
        level->setSize(80, 80);
        // The last of the five starts at 50 + 4 * 110 = 490 and ends at 570, inside the card,
        // which reaches from 20 to 620.
        level->setPosition(50 + index * 110, 550);
    }
    for (int index = 0; index < 3; ++index) {
        auto* star = screen.addChild(TextureManager::getImage(index < 2 ? TextureManager::STAR_BIG_YELLOW
                                                                        : TextureManager::STAR_BIG_GRAY));
        star->setPosition(100 + index * 160, 656);
    }
    // The two buttons cover 40 to 310 and 330 to 600. Their width of 270 is less than this skin's
    // own 320, so the stretching middle shrinks from 260 to 210 while the 30-unit ends keep their
    // shape.
    auto* confirm = screen.addChild(UiManager::getButton(
        "确定", 40, 742, 270, 68, Qt::white, 30,
        TextureManager::getScale9Image(TextureManager::BTN_BG_GREEN_DARK, {30, 0, 260, 68}),
        TextureManager::getScale9Image(TextureManager::BTN_BG_GREEN_LIGHT, {30, 0, 260, 68})));
    std::ignore = confirm;
    screen.addChild(UiManager::getButton(
        "取消", 330, 742, 270, 68, QColor(UiManager::GREEN), 30,
        TextureManager::getScale9Image(TextureManager::BTN_BG_BORDER_LIGHT, {30, 0, 260, 68})));
}

// Collects the text fields that show something. The predicate lets through nothing but TextField
// objects, which is what makes the static_cast below valid. The pointers belong to the window's
// tree and hold as long as that tree does.
std::vector<const display::TextField*> shownTexts(const test::Ui& ui) {
    std::vector<const display::TextField*> texts;
    for (const Sprite* sprite : ui.findAll([](const Sprite& each) {
             return dynamic_cast<const display::TextField*>(&each) && !each.shownText().isEmpty();
         }))
        texts.push_back(static_cast<const display::TextField*>(sprite));
    return texts;
}

// Compares bounds on the stage with the window's size in pixels, not in design units, so the same
// check serves both sizes. Call it once the layout has settled.
void expectTextsWholeAndApart(const test::Ui& ui, QSize size) {
    const auto texts = shownTexts(ui);
    const QRectF stage(0, 0, size.width(), size.height());
    for (size_t one = 0; one < texts.size(); ++one) {
        const QRectF box = texts[one]->boundsIn(nullptr);
        EXPECT_TRUE(stage.contains(box)) << texts[one]->text().toStdString() << " leaves the screen";
        // Starting after the current text compares each pair once and no text with itself: four
        // texts make six pairs. Boxes that merely touch at an edge do not count as intersecting.
        for (size_t other = one + 1; other < texts.size(); ++other)
            EXPECT_FALSE(box.intersects(texts[other]->boundsIn(nullptr)))
                << texts[one]->text().toStdString() << " overlaps " << texts[other]->text().toStdString();
    }
}

} // namespace

// The parameter is the window's size in pixels.
class KitScreens : public testing::TestWithParam<QSize> {};

TEST_P(KitScreens, SampleScreenWithHeaderAndMenu) {
    const QSize size = GetParam();
    KitWindow window(size);
    // Names the screen before the menu is shown, and stays set while the menu is stepped. The menu
    // is then expected to have its third entry selected, as indexes count from 0.
    UiManager::currentScreen = [] { return QStringLiteral("SettingScreen"); };
    buildSampleScreen(window.screen());
    UiManager::showMenu();
    window.ui.step(600ms);
    // The hook is static, so it is emptied here to keep it from reaching later tests.
    UiManager::currentScreen = {};
    EXPECT_EQ(UiManager::menu()->selectedIndex(), 2);
    for (const char* expected : {"课文", "练习", "服务", "学习足迹", "李小明", "确定", "取消"})
        EXPECT_TRUE(window.ui.find(expected)) << expected;
    expectTextsWholeAndApart(window.ui, size);
    // The size is part of the name, as in kit-sample-640x920, so the runs do not overwrite each
    // other's pictures.
    const QString path =
        window.ui.screenshot(QString("kit-sample-%1x%2").arg(size.width()).arg(size.height()));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_P(KitScreens, ExerciseBarsAndTheAtlasSheet) {
    const QSize size = GetParam();
    KitWindow window(size);
    auto* bg =
        window.screen().addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID));
    bg->setSize(640, 920 + UiManager::offetHeight);
    auto* header = window.screen().addChild(
        UiManager::getCommonHeader(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GRID),
                                   "听录音，选答案", text(36, Qt::white, true), [] {
                                       // Built with push_back in a lambda because an initializer
                                       // list would have to copy its elements, and a unique_ptr
                                       // cannot be copied.
                                       std::vector<std::unique_ptr<Sprite>> left;
                                       left.push_back(TextureManager::getImage(TextureManager::BACK));
                                       return left;
                                   }()));
    std::ignore = header;
    // The atlas sheet itself, fitted between the header and the bars.
    // White icons show on a dark panel.
    auto* panel =
        window.screen().addChild(TextureManager::getScale9Image(TextureManager::RECT_BLACK_ROUND, GRID));
    // The panel is added before the sheet so that it lies behind it. Its size has to wait until
    // the sheet's is known.
    panel->setAlpha(0.55);
    auto* sheet = window.screen().make<display::Image>(
        display::Texture::fromFile(Folders::application().filePath("atlas/ui.png")));
    // Ends the test before the divisions below use the size of a texture that did not load.
    ASSERT_FALSE(sheet->texture().isNull());
    // The height left for the sheet: 180 for the two bars, 100 for the header and the gap under
    // it, 20 for the panel's frame. At 640x920 that is 620, so the sheet ends at 730 at most and
    // the panel at 740, where the first bar starts.
    const double room = 920 + UiManager::offetHeight - 180 - 100 - 20;
    // The smaller ratio keeps the proportions and fits both ways. A 1200x1000 texture at 640x920
    // gives 0.5 and 0.62, so it is drawn at 600x500.
    const double factor = std::min(600 / sheet->texture().width(), room / sheet->texture().height());
    sheet->setSize(sheet->texture().width() * factor, sheet->texture().height() * factor);
    sheet->setPosition((640 - sheet->width()) / 2, 110);
    // Leaves a frame of 10 units on each side of the sheet.
    panel->setSize(sheet->width() + 20, sheet->height() + 20);
    panel->setPosition(sheet->x() - 10, sheet->y() - 10);

    auto* tabs = window.screen().make<TabBar>();
    tabs->setGap(1);
    tabs->setWidth(640);
    tabs->setHeight(90);
    tabs->setButtonAry([] {
        std::vector<TabEntry> entries;
        entries.push_back({"下一练习", nullptr});
        return entries;
    }());
    tabs->setY(920 + UiManager::offetHeight - 180);
    auto* unit = window.screen().make<UnitTabBar>();
    unit->setGap(1);
    unit->setWidth(640);
    unit->setHeight(90);
    unit->setButtonAry([] {
        std::vector<TabEntry> entries;
        entries.push_back({UiManager::LABEL_STR, TextureManager::getImage(TextureManager::MIG)});
        entries.push_back({"重做", nullptr});
        return entries;
    }());
    unit->setY(920 + UiManager::offetHeight - 90);
    // The bars need their final layout before the bounds of their texts are read.
    window.ui.settle();
    expectTextsWholeAndApart(window.ui, size);
    window.ui.screenshot(QString("kit-bars-atlas-%1x%2").arg(size.width()).arg(size.height()));
}

TEST_P(KitScreens, UserHeadersInTheirThreeStates) {
    const QSize size = GetParam();
    KitWindow window(size);
    auto* bg =
        window.screen().addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID));
    bg->setSize(640, 920 + UiManager::offetHeight);
    StateManager::studentId = 7;
    // Pairs of connected and unsent, all for a logged-in pupil: the plain icon, the one for
    // records to send, and the offline one.
    const std::vector<std::pair<bool, bool>> states{{true, false}, {true, true}, {false, false}};
    test::FakeNetwork::install();
    for (size_t index = 0; index < states.size(); ++index) {
        // Both sources must be set before getUserHeader, which picks the icon while it builds the
        // header. Headers made earlier keep theirs, so one screen can show three states.
        test::FakeNetwork::connected = states[index].first;
        UserHeaderSources::hasUnsentRecords = [unsent = states[index].second] { return unsent; };
        // The headers start at 20, 140 and 260.
        window.screen().addChild(UiManager::getUserHeader())->setY(20 + double(index) * 120);
    }
    StateManager::studentId = -1;
    window.ui.settle();
    expectTextsWholeAndApart(window.ui, size);
    window.ui.screenshot(QString("kit-headers-%1x%2").arg(size.width()).arg(size.height()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitScreens, testing::Values(QSize(640, 920), QSize(1080, 1920)),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each parameter. The width is
                             // enough for these two, W640 and W1080, but two sizes of equal width
                             // would clash.
                             return QString("W%1").arg(info.param.width()).toStdString();
                         });
