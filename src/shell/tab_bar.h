#pragma once

#include "base/event_dispatcher.h"
#include "platform/display/button.h"
#include "platform/display/sprite.h"
#include "remote/data_event.h"

#include <memory>
#include <vector>

namespace oralnest {

/// One entry of a tab bar: a label and, optionally, an icon that the bar takes over.
struct TabEntry {
    QString label;
    std::unique_ptr<display::Sprite> defaultIcon;
};

/// What a bar keeps of its entries once their icons belong to its buttons.
struct TabEntryView {
    QString label;
    display::Sprite* defaultIcon = nullptr;
};

/// The common part of the edition's two bars of tab buttons: a row of buttons built from the entries, and a
/// "change" event whose data is the tapped button's index as text ("0", "1", ...). The bar has no selection
/// of its own: tapping a button again reports it again.
class TabBarBase : public display::Sprite {
public:
    static inline const EventType<DataEvent> CHANGE{QStringLiteral("change")};

    void setGap(int gap) { gap_ = gap; }
    int gap() const { return gap_; }
    // The bar's width and height (`setWidth`, `setHeight`) are layout values, set before the entries: the bar
    // reports them and neither scales nor clips by them.

    /// Builds one button per entry in place of the earlier ones.
    void setButtonAry(std::vector<TabEntry> entries);
    const std::vector<TabEntryView>& buttonAry() const { return entries_; }
    /// The buttons, in order; a button's index is its name.
    const std::vector<display::Button*>& buttons() const { return buttons_; }

    /// The button at `index` is drawn at alpha 0.7 and takes no touches; the others are touchable at alpha 1.
    void setSelectedIndex(int index);

protected:
    /// Builds the button of entry `index` of `count`, adds it to the bar (or a cell of it) and returns it.
    virtual display::Button* buildButton(int index, int count, TabEntry entry) = 0;
    /// Connects a made button to the "change" event.
    void listen(display::Button& button);

private:
    int gap_ = 0;
    std::vector<TabEntryView> entries_;
    std::vector<display::Button*> buttons_;
    std::vector<display::Sprite*> made_;
};

/// Green buttons side by side, the icon above the label (the unit result's "下一练习").
class TabBar : public TabBarBase {
protected:
    display::Button* buildButton(int index, int count, TabEntry entry) override;
};

/// Green cells side by side, each holding a white button with the icon right of the label (the exercise
/// screens' "题目录音" and "重做"). A single entry's button is half the bar wide, in the middle.
class UnitTabBar : public TabBarBase {
protected:
    display::Button* buildButton(int index, int count, TabEntry entry) override;
};

} // namespace oralnest
