/*
 * Builds a row of tab buttons and turns a tap on one into a CHANGE event. setButtonAry drives the
 * work: it clears the old row, has the subclass's buildButton make each button, then names the
 * button by its index and connects it through listen. The subclasses decide size, skin and icon
 * place; they read gap() and height() while building, so a gap set later moves no button already
 * built.
 */
#include "shell/tab_bar.h"

#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

using display::Sprite;

namespace {

const QRectF GREEN_GRID(5, 5, 40, 40);
const QRectF TAB_BUTTON_GRID(20, 10, 230, 40);
constexpr int LABEL_SIZE = 30;

} // namespace

void TabBarBase::setButtonAry(std::vector<TabEntry> entries) {
    for (Sprite* old : made_)
        removeChild(old);
    made_.clear();
    buttons_.clear();
    entries_.clear();
    const int count = int(entries.size());
    for (int index = 0; index < count; ++index) {
        // The view takes the icon's raw pointer here because the entry is moved into buildButton
        // just below, after which its own icon pointer is null.
        entries_.push_back({entries[size_t(index)].label, entries[size_t(index)].defaultIcon.get()});
        display::Button* button = buildButton(index, count, std::move(entries[size_t(index)]));
        button->setName(QString::number(index));
        listen(*button);
        buttons_.push_back(button);
        // The bar's own child that holds the button: the button itself or its cell.
        Sprite* top = button;
        // A TabBar button is a direct child, so the loop ends at once; a UnitTabBar button climbs
        // to its cell, so that removing the old row takes the cell's background away too.
        while (top->parent() && top->parent() != this)
            top = top->parent();
        made_.push_back(top);
    }
}

void TabBarBase::listen(display::Button& button) {
    // The name is read at the tap, not now, so it reports whatever index the button carries by
    // then.
    button.addEventListener(display::Button::TRIGGERED, *this, [this, &button] {
        dispatchEvent(CHANGE, DataEvent{CHANGE.name, button.name()});
    });
}

// An index that matches no button, such as -1, leaves them all touchable at full alpha. The choice
// is not stored, so a row built afterwards needs a new call.
void TabBarBase::setSelectedIndex(int index) {
    for (int each = 0; each < int(buttons_.size()); ++each) {
        const bool selected = each == index;
        buttons_[size_t(each)]->setTouchable(!selected);
        buttons_[size_t(each)]->setAlpha(selected ? 0.7 : 1);
    }
}

display::Button* TabBar::buildButton(int index, int count, TabEntry entry) {
    // With two entries and a gap of 10, each button takes (WIDTH - 10) / 2; the second starts 10
    // after the first and ends at WIDTH.
    const double buttonWidth = (UiManager::WIDTH - gap()) / double(count);
    auto button =
        UiManager::getButton(entry.label, 0, 0, 0, 0, QColor(0xFFFFCC), LABEL_SIZE,
                             TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GREEN_GRID));
    if (entry.defaultIcon)
        button->setIcon(std::move(entry.defaultIcon), display::IconPosition::Top);
    button->setSize(buttonWidth, height());
    button->setPosition(index * (buttonWidth + gap()), 0);
    return addChild(std::move(button));
}

display::Button* UnitTabBar::buildButton(int index, int count, TabEntry entry) {
    auto* cell = make<Sprite>();
    const double cellWidth = count == 1 ? UiManager::WIDTH : (UiManager::WIDTH - gap()) / double(count);
    const double cellHeight = height();
    auto* background =
        cell->addChild(TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GREEN_GRID));
    background->setSize(cellWidth, cellHeight);
    cell->setPosition(index * (cellWidth + gap()), 0);

    auto down = TextureManager::getScale9Image(TextureManager::UNIT_DOWN, TAB_BUTTON_GRID);
    down->setColor(QColor(Qt::white));
    auto button = UiManager::getButton(
        entry.label, 0, 0, 0, 0, Qt::black, LABEL_SIZE,
        TextureManager::getScale9Image(TextureManager::UNIT_TAB_BUTTON, TAB_BUTTON_GRID), std::move(down));
    // The comparison is exact because a single entry's cell is given WIDTH itself. A lone cell 600
    // wide gets a button of 290 at x 155; among several, a cell of 300 gets 290 at x 5.
    const double buttonWidth = cellWidth == UiManager::WIDTH ? cellWidth / 2 - 10 : cellWidth - 10;
    const double buttonHeight = cellHeight - 20;
    button->setSize(buttonWidth, buttonHeight);
    if (entry.defaultIcon) {
        // The icon is a square that follows the bar's height: 100 gives a button of 80 and an icon
        // of 60.
        entry.defaultIcon->setSize(buttonHeight - 20, buttonHeight - 20);
        button->setIcon(std::move(entry.defaultIcon), display::IconPosition::Right);
    }
    button->setPosition((cellWidth - buttonWidth) / 2, (cellHeight - buttonHeight) / 2);
    return cell->addChild(std::move(button));
}

} // namespace oralnest
