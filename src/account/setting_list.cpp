/*
 * Shows records as rows in a scroll container and reports taps by row index. listData takes each
 * row from the app-wide pool or makes it, then has it rebuild its content from the record. The
 * scroll container owns the rows, while the pool and rows_ merely point to them. setHeight has to
 * come before listData, because the height of new rows is worked out from the list's height.
 */
#include "account/setting_list.h"

#include "base/owner.h"
#include "base/reusable_pool.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {
namespace {

constexpr QRectF ROW_GRID{5, 5, 40, 40};

void centreVertically(display::Sprite& sprite, double rowHeight) {
    sprite.setY((rowHeight - sprite.height()) / 2);
}

} // namespace

ListItem::ListItem(double rowHeight) : rowHeight_(rowHeight) {}

void ListItem::creat(std::unique_ptr<display::Sprite> icon, const QString& label,
                     std::unique_ptr<display::Sprite> guideIcon, const std::optional<QString>& guideText) {
    // The old label, accessory and guide go with the children, so their pointers are cleared at
    // once; the new content may lack an accessory or a guide. holder_ is replaced below on each
    // call.
    removeChildren();
    label_ = nullptr;
    accessory_ = nullptr;
    guide_ = nullptr;

    auto* background = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_LIGHT, ROW_GRID));
    background->setSize(WIDTH, rowHeight_);
    holder_ = make<display::Sprite>();

    double labelX = MARGIN;
    if (icon) {
        auto* shown = addChild(std::move(icon));
        shown->setX(MARGIN);
        centreVertically(*shown, rowHeight_);
        // An icon 40 wide puts the label at 20 + 40 + 5 = 65; without an icon it starts at the
        // margin, 20.
        labelX = shown->x() + shown->width() + LABEL_GAP;
    }
    label_ = make<display::TextField>(label, display::TextFormat{.font = UiManager::font, .size = TEXT_SIZE});
    label_->setWordWrap(false);
    label_->setX(labelX);
    centreVertically(*label_, rowHeight_);

    if (guideIcon) {
        accessory_ = holder_->addChild(std::move(guideIcon));
        accessory_->setPosition(WIDTH - MARGIN - accessory_->width(), 0);
        centreVertically(*accessory_, rowHeight_);
    }
    if (guideText) {
        guide_ = make<display::TextField>(*guideText, display::TextFormat{.font = UiManager::font,
                                                                          .size = TEXT_SIZE,
                                                                          .color = GUIDE_COLOUR,
                                                                          .bold = true,
                                                                          .align = display::Align::Right});
        guide_->setWordWrap(false);
        // Right-aligned by measured width: a text 100 wide starts at 520 and ends at 620, the same
        // right edge as an accessory has.
        guide_->setX(WIDTH - MARGIN - guide_->width());
        centreVertically(*guide_, rowHeight_);
    }
}

bool ListItem::isAccessory(const display::Sprite* touched) const {
    // The holder itself does not count, only what lies in it, so a touch on the bare holder is
    // still a tap on the row. Before the first creat both pointers are null and the answer is
    // false.
    return touched && ((holder_ && holder_->contains(touched) && touched != holder_) ||
                       (guide_ && guide_->contains(touched)));
}

ListQX::ListQX() {
    scroller_ = make<display::ScrollContainer>(ListItem::WIDTH, 0);
    scroller_->setY(TOP);
    scroller_->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
}

void ListQX::setHeight(double height) {
    scroller_->setHeight(height);
}

double ListQX::listHeight() const {
    return scroller_->height();
}

ListItem* ListQX::row(int index) const {
    return index >= 0 && index < numRows() ? rows_[size_t(index)] : nullptr;
}

ListItem& ListQX::pooledRow(int index, double rowHeight) {
    ReusablePool& pool = ReusablePool::getInstance();
    const QString name = poolName(index);
    if (pool.hasReusable(name)) {
        // The pool keeps a weak handle, so an entry can outlive its row. A live row is reused with
        // the height it was made with, whatever `rowHeight` says; a dead entry is dropped and
        // replaced below.
        if (auto* kept = std::any_cast<Weak<ListItem>>(pool.getReusable(name).object).get())
            return *kept;
        pool.removeReusable(name);
    }
    auto made = std::make_unique<ListItem>(rowHeight);
    ListItem& row = *made;
    pool.setReusable(Reusable(Weak<ListItem>(made.get()), name));
    // Held by the scroll container from here on; the pool only finds it.
    scroller_->addChild(std::move(made));
    return row;
}

void ListQX::listData(std::vector<SettingRow> rows) {
    // Two rows' worth of space stays free: ten records in a height of 1200 get 100 each, and the
    // last one ends at 1000.
    const double rowHeight = listHeight() / double(rows.size() + 2);
    rows_.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        ListItem& item = pooledRow(i, rowHeight);
        item.setName(QString::number(i));
        // Pool names depend on the index alone, so a kept row may still sit in another list's
        // container; it is moved here together with its ownership.
        if (item.parent() && item.parent() != scroller_)
            scroller_->addChild(item.removeFromParent());
        // Uses the row's own height, which for a reused row can differ from the one just computed.
        item.setY(i * item.rowHeight());
        SettingRow& record = rows[size_t(i)];
        item.creat(std::move(record.icon), record.label, std::move(record.guideIcon), record.guideText);
        rows_.push_back(&item);
    }
    scroller_->refreshContentSize();
}

void ListQX::onTouch(const display::TouchEvent& touch) {
    if (!UiManager::isClick(*scroller_, touch))
        return;
    for (int i = 0; i < numRows(); ++i) {
        ListItem* item = rows_[size_t(i)];
        // The target may be any sprite inside a row, so the row is found by containment. The
        // search ends at that row even when its accessory was hit, which then handles the tap
        // without a CHANGE.
        if (!item->contains(touch.target))
            continue;
        if (!item->isAccessory(touch.target))
            dispatchEvent(CHANGE, i);
        return;
    }
}

} // namespace oralnest
