/*
 * Lays buttons out in equal cells and turns each one's trigger into a CHANGE event with its index.
 * A tap leaves the selection alone; that moves only through setSelectedIndex() or is cleared by
 * setTabs().
 */
#include "platform/display/tab_bar.h"

namespace oralnest::display {

TabBar::TabBar(double width, double height, double gap) : gap_(gap) {
    setSize(width, height);
}

void TabBar::setTabs(std::vector<std::unique_ptr<Button>> tabs) {
    removeChildren();
    tabs_.clear();
    selected_ = -1;
    const int n = int(tabs.size());
    // A width of 320 with a gap of 10 and 4 tabs gives (320 - 30) / 4 = 72.5, so tabs start at 0,
    // 82.5, 165 and 247.5. No tabs would divide by zero.
    const double cell = n ? (width() - gap_ * (n - 1)) / n : 0;
    for (int i = 0; i < n; ++i) {
        Button* tab = addChild(std::move(tabs[size_t(i)]));
        tab->setSize(cell, height());
        tab->setPosition(i * (cell + gap_), 0);
        tab->setName(QString::number(i));
        tab->addEventListener(Button::TRIGGERED, *this, [this, i] { dispatchEvent(CHANGE, i); });
        tabs_.push_back(tab);
    }
}

Button* TabBar::tab(int index) const {
    return index >= 0 && index < numTabs() ? tabs_[size_t(index)] : nullptr;
}

void TabBar::setSelectedIndex(int index) {
    // An index out of range becomes -1, which matches no tab, so the loop leaves them all
    // touchable and opaque.
    selected_ = index >= 0 && index < numTabs() ? index : -1;
    for (int i = 0; i < numTabs(); ++i) {
        tabs_[size_t(i)]->setTouchable(i != selected_);
        tabs_[size_t(i)]->setAlpha(i == selected_ ? 0.7 : 1);
    }
}

} // namespace oralnest::display
