/*
 * Drives the touch controls through simulated taps, drags and typing, then reads back their
 * events, state, layout and drawn pixels. In the tests that use a stage, a control is added under
 * the stage's display tree, a listener bound to a local owner records its events, and the input
 * comes in at stage coordinates or by the text shown. The header is the exception: its layout is
 * read without any stage.
 */
#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/list.h"
#include "platform/display/shapes.h"
#include "platform/display/tab_bar.h"
#include "platform/display/text_input.h"
#include "platform/display/toggle_switch.h"
#include "support/environment.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

// The two skins differ in colour, so one pixel tells whether the button shows its resting or its
// pressed look.
std::unique_ptr<Button> greenButton(const QString& label) {
    return std::make_unique<Button>(
        ButtonOptions{.label = label,
                      .format = {.size = 30, .color = Qt::white},
                      .defaultSkin = std::make_unique<Quad>(10, 10, QColor("#1ABB9B")),
                      .downSkin = std::make_unique<Quad>(10, 10, Qt::darkGreen)});
}

} // namespace

TEST(Button, TriggersWhenATouchEndsOnItAndShowsItsPressedSkin) {
    test::Ui ui;
    auto* button = ui.gpu().addChild(greenButton("确定"));
    button->setSize(200, 68);
    button->setPosition(220, 400);
    int triggered = 0;
    // Declared after the counter, the owner is destroyed before it, while the captured variable
    // still exists.
    const Owner owner;
    button->addEventListener(Button::TRIGGERED, owner, [&] { ++triggered; });

    ui.tap("确定");
    EXPECT_EQ(triggered, 1);
    // The button spans 220 to 420 across and 400 to 468 down, so this point is inside it.
    ui.press({300, 430});
    EXPECT_TRUE(button->isPressed());
    // This pixel lies 5 units in from the button's corner, where the skin shows and the centred
    // label does not reach.
    EXPECT_EQ(ui.stage().grab().pixelColor(225, 405), QColor(Qt::darkGreen));
    // Moving down to 600 leaves the button, whose lower edge is at 468, and the pressed state ends
    // before the finger lifts.
    ui.moveTo({300, 600});
    EXPECT_FALSE(button->isPressed());
    ui.release({300, 600});
    EXPECT_EQ(triggered, 1) << "a touch that leaves the button does not trigger it";
    // The count must stay at 1 here too: a disabled button gets a full tap on itself and sends
    // nothing.
    button->setEnabled(false);
    ui.tap(*button);
    EXPECT_EQ(triggered, 1);
}

TEST(Button, WithoutSkinsIsAnInvisibleHitAreaAndPlacesItsIcon) {
    test::Ui ui;
    // With neither label nor skins, the size comes from the options alone, and (65, 45) is the
    // middle of that 130 x 90 area.
    auto* area = ui.gpu().make<Button>(ButtonOptions{.width = 130, .height = 90});
    int triggered = 0;
    const Owner owner;
    area->addEventListener(Button::TRIGGERED, owner, [&] { ++triggered; });
    ui.tapAt({65, 45});
    EXPECT_EQ(triggered, 1);
    // White is the bare stage, so the area took the tap without drawing anything.
    EXPECT_EQ(ui.stage().grab().pixelColor(65, 45), QColor(Qt::white));

    auto* labelled = ui.gpu().make<Button>(ButtonOptions{.label = "题目录音",
                                                         .format = {.size = 30},
                                                         .icon = std::make_unique<Quad>(50, 50, Qt::red),
                                                         .width = 310,
                                                         .height = 70});
    // The icon follows the label with a gap of 10 between them.
    EXPECT_NEAR(labelled->icon()->x(), labelled->labelField().x() + labelled->labelField().width() + 10,
                0.01);
    // A 50-high icon in a 70-high button leaves (70 - 50) / 2 = 10 above it.
    EXPECT_DOUBLE_EQ(labelled->icon()->y(), 10);
    // The space left of the label must equal the space right of the icon, which is 310 less the
    // icon's right edge.
    EXPECT_NEAR(labelled->labelField().x() - 0, 310 - (labelled->icon()->x() + 50), 0.01)
        << "centred together";
}

TEST(ToggleSwitch, FlipsOnATap) {
    test::Ui ui;
    auto* toggle = ui.gpu().make<ToggleSwitch>();
    int changes = 0;
    const Owner owner;
    toggle->addEventListener(ToggleSwitch::CHANGE, owner, [&] { ++changes; });
    ui.tap(*toggle);
    EXPECT_TRUE(toggle->isSelected());
    // Half a second passes before the grab, so the colour is read from the switch at rest rather
    // than halfway through its flip.
    ui.step(500ms);
    EXPECT_EQ(ui.stage().grab().pixelColor(10, 25), QColor(0x1A, 0xBB, 0x9B));
    ui.tap(*toggle);
    EXPECT_FALSE(toggle->isSelected());
    // Both directions count: one change for switching on and one for switching off.
    EXPECT_EQ(changes, 2);
}

TEST(TabBar, LaysOutEqualCellsAndTellsTheTappedIndex) {
    test::Ui ui;
    // Two gaps of 1 leave 638 for three cells, so a cell is 212.67 wide and the second starts at
    // 212.67 + 1 = 213.67.
    auto* bar = ui.gpu().make<TabBar>(640, 90, 1);
    std::vector<std::unique_ptr<Button>> tabs;
    for (const char* label : {"课文", "练习", "服务"})
        tabs.push_back(greenButton(label));
    bar->setTabs(std::move(tabs));
    EXPECT_NEAR(bar->tab(1)->x(), 213.67, 0.01);
    EXPECT_NEAR(bar->tab(2)->width(), 212.67, 0.01);
    std::vector<int> changes;
    const Owner owner;
    bar->addEventListener(TabBar::CHANGE, owner, [&](int index) { changes.push_back(index); });
    ui.tap("服务");
    ui.tap("课文");
    // Index 0 is already selected by the tap before, so neither this call nor the next tap adds a
    // change, and the list stays at 2, 0.
    bar->setSelectedIndex(0);
    ui.tap("课文");
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST(Header, PlacesItsTitleAndItems) {
    Header header(640, 90, std::make_unique<Quad>(1, 1, Qt::darkGreen));
    header.setTitle(std::make_unique<TextField>("课文", TextFormat{.size = 36, .bold = true}));
    std::vector<std::unique_ptr<Sprite>> left, right;
    left.push_back(std::make_unique<Quad>(40, 40));
    right.push_back(std::make_unique<Quad>(50, 30));
    right.push_back(std::make_unique<Quad>(60, 30));
    header.setLeftItems(std::move(left));
    header.setRightItems(std::move(right));
    EXPECT_EQ(header.background()->width(), 640);
    // The left item starts 20 from the edge and is centred in height: (90 - 40) / 2 = 25.
    EXPECT_DOUBLE_EQ(header.leftItems()[0]->x(), 20);
    EXPECT_DOUBLE_EQ(header.leftItems()[0]->y(), 25);
    // Right items are laid out back from a margin of 40, the last one outermost: it starts at 540,
    // and the one before it at 540 - 20 - 50 = 470.
    EXPECT_DOUBLE_EQ(header.rightItems()[1]->x(), 640 - 40 - 60);
    EXPECT_DOUBLE_EQ(header.rightItems()[0]->x(), 640 - 40 - 60 - 20 - 50);
    EXPECT_NEAR(header.title()->x() + header.title()->width() / 2, 320, 0.01);
}

TEST(List, MakesRowsFromDataAndTellsWhichWasTapped) {
    test::Ui ui;
    auto* list = ui.gpu().make<List>(640, 500, 10);
    const std::vector<QString> units = {"Unit 1", "Unit 2", "Unit 3", "Unit 4", "Unit 5", "Unit 6", "Unit 7"};
    // The list calls this for a row's content and places the returned sprite itself. Rows are 120
    // high with a gap of 10, so row 3 starts at 3 x 130 = 390.
    list->setData(units, [](const QString& unit, int) {
        auto row = std::make_unique<Sprite>();
        row->make<Quad>(640, 120, Qt::lightGray);
        row->make<TextField>(unit, TextFormat{.size = 30})->setPosition(20, 40);
        return row;
    });
    EXPECT_DOUBLE_EQ(list->row(3)->y(), 390);
    std::vector<int> tapped;
    const Owner owner;
    list->addEventListener(List::CHANGE, owner, [&](int row) { tapped.push_back(row); });
    ui.tap("Unit 2");
    // Seven rows take 7 x 120 + 6 x 10 = 900 units in a window of 500, so there is room to scroll.
    // The drag itself must not count as a tap on a row.
    ui.drag({320, 450}, {0, -300}, 400ms);
    // Time for any movement left over from the drag to end, so the next tap meets a list at rest.
    ui.step(2s);
    ASSERT_GT(list->scrollY(), 0);
    EXPECT_FALSE(ui.texts().contains("Unit 1")) << "scrolled out of the list's window";
    ui.tap("Unit 6");
    // Rows are told by their index in the data, not by their place in the window: Unit 6 is 5 even
    // after scrolling.
    EXPECT_EQ(tapped, (std::vector<int>{1, 5}));
    ui.screenshot("list-scrolled");
}

TEST(TextInput, TakesTypingInputMethodsAndLimits) {
    test::Ui ui;
    auto* input = ui.gpu().make<TextInput>(
        TextInputOptions{.skin = std::make_unique<Quad>(1, 1, QColor(0xEE, 0xEE, 0xEE)),
                         .format = {.size = 30, .color = QColor(0x33, 0x33, 0x33)},
                         .prompt = "用户名",
                         .maxChars = 8});
    input->setPosition(90, 200);
    QStringList changes;
    int entered = 0;
    const Owner owner;
    input->addEventListener(TextInput::CHANGE, owner, [&] { changes << input->text(); });
    input->addEventListener(TextInput::ENTER, owner, [&] { ++entered; });
    EXPECT_NE(ui.find("用户名"), nullptr);

    ui.tap(*input);
    // Typing goes to the focused field, so without focus the checks below would mean nothing.
    ASSERT_TRUE(input->hasFocus());
    ui.type("Li 李明");
    EXPECT_EQ(input->text(), "Li 李明");
    EXPECT_EQ(ui.find("用户名"), nullptr) << "the prompt goes once something is typed";
    // Five characters are already there and the limit is 8, so only the first three of these six
    // are taken.
    ui.type("abcdef");
    EXPECT_EQ(input->text(), "Li 李明abc");
    ui.pressKey(Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    // The first change carries a single letter, so listeners hear of the text while it is being
    // typed, not once at the end.
    EXPECT_EQ(changes.first(), "L");
    ui.screenshot("text-input");

    input->setPassword(true);
    // The mask keeps one shown character for one typed, while text() still returns what was
    // entered.
    EXPECT_EQ(input->shownText().size(), input->text().size());
    EXPECT_FALSE(input->shownText().contains("Li"));
    // Emptying the field from code brings the prompt back, even in password mode.
    input->setText("");
    EXPECT_NE(ui.find("用户名"), nullptr);
}
