#pragma once

#include "platform/display/button.h"

#include <functional>
#include <memory>
#include <vector>

namespace oralnest::display {

/// A row of equally wide buttons with a gap between them; CHANGE carries the index of the tapped one.
class TabBar : public Sprite {
public:
    static inline const EventType<int> CHANGE{"change"};

    TabBar(double width, double height, double gap = 0);

    /// Replaces the buttons; each is sized to its cell.
    void setTabs(std::vector<std::unique_ptr<Button>> tabs);
    int numTabs() const { return int(tabs_.size()); }
    Button* tab(int index) const;
    /// The selected tab is drawn dimmed and takes no touches; -1 selects none.
    void setSelectedIndex(int index);
    int selectedIndex() const { return selected_; }

private:
    std::vector<Button*> tabs_;
    double gap_;
    int selected_ = -1;
};

} // namespace oralnest::display
