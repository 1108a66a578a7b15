/*
 * Builds tab bars in a test window and checks their layout in design units, how a selection shows
 * and what a tap reports. The bars are made with the same size and gap, so the expected positions
 * follow from 640 by 90 and a gap of 1. Taps go through the window by label and come back as
 * change events carrying the button's index as text.
 */
#include "kit_fixture.h"
#include "platform/display/shapes.h"
#include "shell/tab_bar.h"

#include <gtest/gtest.h>

using namespace oralnest;
using test::KitWindow;

namespace {

// Works for both kinds of bar, which share these setters.
template <class Bar>
Bar* makeBar(display::Sprite& parent, std::vector<TabEntry> entries, int gap = 1) {
    auto* bar = parent.make<Bar>();
    bar->setGap(gap);
    bar->setWidth(640);
    bar->setHeight(90);
    bar->setButtonAry(std::move(entries));
    // Puts the bar's lower edge at 920 + offetHeight.
    bar->setY(920 + UiManager::offetHeight - 90);
    return bar;
}

// Without icons the entries carry a null image, which gives a button with its label alone.
std::vector<TabEntry> entries(const QStringList& labels, bool withIcon = false) {
    std::vector<TabEntry> made;
    for (const QString& label : labels)
        made.push_back({label, withIcon ? TextureManager::getImage(TextureManager::MIG) : nullptr});
    return made;
}

} // namespace

// A single button is centred in its cell: (640 - 310) / 2 = 165 across and (90 - 70) / 2 = 10
// down.
TEST(UnitTabBar, SizesItsCellsAndButtons) {
    KitWindow window;
    auto* one = makeBar<UnitTabBar>(window.screen(), entries({"题目录音"}, true));
    ASSERT_EQ(one->buttons().size(), 1u);
    const display::Button* button = one->buttons()[0];
    EXPECT_EQ(button->parent()->getChildAt(0)->width(), 640) << "the cell's background";
    EXPECT_EQ(button->width(), 310);
    EXPECT_EQ(button->height(), 70);
    EXPECT_EQ(button->x(), 165);
    EXPECT_EQ(button->y(), 10);
    EXPECT_EQ(button->icon()->width(), 50);
    EXPECT_EQ(button->icon()->height(), 50);
    EXPECT_EQ(button->name(), "0");

    // Two cells share the width less one gap: (640 - 1) / 2 = 319.5, so the second starts at
    // 320.5. Its button is 10 narrower than the cell, 309.5.
    one->setButtonAry(entries({"题目录音", "重做"}));
    ASSERT_EQ(one->buttons().size(), 2u) << "the new entries replace the earlier cells";
    EXPECT_EQ(one->numChildren(), 2);
    EXPECT_EQ(one->buttons()[0]->parent()->x(), 0);
    EXPECT_EQ(one->buttons()[1]->parent()->x(), 320.5);
    EXPECT_EQ(one->buttons()[1]->width(), 309.5);
    EXPECT_EQ(one->buttons()[1]->name(), "1");
    EXPECT_FALSE(one->buttons()[1]->icon()) << "an entry without an icon has the label alone";
    EXPECT_EQ(one->buttonAry().size(), 2u);
    EXPECT_EQ(one->buttonAry()[1].label, "重做");
}

TEST(TabBar, SizesItsButtonsAndKeepsNoSelection) {
    KitWindow window;
    auto* three = makeBar<TabBar>(window.screen(), entries({"一", "二", "三"}));
    ASSERT_EQ(three->buttons().size(), 3u);
    // The widths fit (640 - gap) / count: 639 / 3 = 213 here and 639 / 1 = 639 for the single
    // button. Each step is a width and a gap, 214.
    const std::vector<double> xs{0, 214, 428};
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(three->buttons()[index]->width(), 213);
        EXPECT_EQ(three->buttons()[index]->x(), xs[index]);
        EXPECT_EQ(three->buttons()[index]->labelField().format().color, QColor(0xFFFFCC));
    }
    auto* one = makeBar<TabBar>(window.screen(), entries({"下一练习"}));
    EXPECT_EQ(one->buttons()[0]->width(), 639);

    three->setSelectedIndex(1);
    EXPECT_FALSE(three->buttons()[1]->touchable());
    EXPECT_EQ(three->buttons()[1]->alpha(), 0.7);
    // An index past the last button selects none, so the button dimmed before is restored.
    three->setSelectedIndex(5);
    for (const display::Button* button : three->buttons()) {
        EXPECT_TRUE(button->touchable());
        EXPECT_EQ(button->alpha(), 1);
    }
}

TEST(TabBar, ReportsEachTapWithTheButtonsIndex) {
    KitWindow window;
    auto* unit = makeBar<UnitTabBar>(window.screen(), entries({"题目录音", "重做"}));
    QStringList changes;
    // The payload is the tapped button's name, its index as a string.
    unit->addEventListener(TabBarBase::CHANGE, *unit, [&](const DataEvent& event) {
        EXPECT_EQ(event.type, "change");
        changes << *event.get<QString>();
    });
    window.ui.tap("重做");
    window.ui.tap("重做");
    window.ui.tap("题目录音");
    EXPECT_EQ(changes, (QStringList{"1", "1", "0"})) << "tapping a button again reports it again";
}
