#pragma once

#include "platform/display/scroll_container.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

/// One row of the settings list as handed to `ListQX`: the icon, the label and, on the right, an accessory
/// (an arrow or a control that acts by itself) and a text.
struct SettingRow {
    std::unique_ptr<display::Sprite> icon;
    QString label;
    std::unique_ptr<display::Sprite> guideIcon;
    std::optional<QString> guideText;
};

/// One row of the list: a light background, the icon, the label, and a holder for the accessory. Rows are
/// kept in the app-wide pool and filled anew on every visit.
class ListItem : public display::Sprite {
public:
    static constexpr double WIDTH = 640;
    static constexpr double MARGIN = 20;
    static constexpr double LABEL_GAP = 5;
    static constexpr double TEXT_SIZE = 30;
    static inline const QColor GUIDE_COLOUR = QColor(0x2B9EC4);

    explicit ListItem(double rowHeight);

    double rowHeight() const { return rowHeight_; }
    /// Removes the old content and lays out the new.
    void creat(std::unique_ptr<display::Sprite> icon, const QString& label,
               std::unique_ptr<display::Sprite> guideIcon = nullptr,
               const std::optional<QString>& guideText = std::nullopt);

    display::TextField* labelField() const { return label_; }
    display::Sprite* accessory() const { return accessory_; }
    display::TextField* guideField() const { return guide_; }
    /// Whether a touched sprite is the accessory, the guide text or lies in them.
    bool isAccessory(const display::Sprite* touched) const;

private:
    double rowHeight_;
    display::TextField* label_ = nullptr;
    display::Sprite* holder_ = nullptr;
    display::Sprite* accessory_ = nullptr;
    display::TextField* guide_ = nullptr;
};

/// The settings list: a scroll container 90 below its top (under the header) whose rows, one per record,
/// each take a twelfth of its height for ten rows. A tap on a row outside its accessory sends CHANGE with the
/// row's index.
class ListQX : public display::Sprite {
public:
    /// Its name is the empty text.
    static inline const EventType<int> CHANGE{""};
    static constexpr double TOP = 90;

    ListQX();

    /// The height of the scroll container.
    void setHeight(double height);
    double listHeight() const;
    void listData(std::vector<SettingRow> rows);

    int numRows() const { return int(rows_.size()); }
    ListItem* row(int index) const;
    display::ScrollContainer& scroller() const { return *scroller_; }

    /// The pool's name of a row.
    static QString poolName(int index) { return QString::number(index) + "ListItem"; }

private:
    ListItem& pooledRow(int index, double rowHeight);
    void onTouch(const display::TouchEvent& touch);

    display::ScrollContainer* scroller_;
    std::vector<ListItem*> rows_;
};

} // namespace oralnest
