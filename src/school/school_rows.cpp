/*
 * Builds the rows, lists and search bar that the school screens are put together from. A list
 * throws its rows away and makes new ones on each creat(); its scroll container owns them, while
 * the list keeps plain pointers for lookup. Area rows in all columns are tied together by one
 * broadcast message, through which a newly highlighted row makes the others fade. Rows and lists
 * take no decision on a tap; only the search bar handles touches itself and reports through its
 * two events.
 */
#include "school/school_rows.h"

#include "base/unit_message.h"
#include "platform/display/button.h"
#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::school {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};
// An area row is 80 high but they follow at steps of 82, which leaves 2 for the divider under
// each; result rows touch.
constexpr double ROW_HEIGHT = 80, AREA_ROW_STEP = 82, RESULT_ROW_STEP = 80;

display::TextFormat rowFormat(QColor color = QColor(0x333333)) {
    return {.font = UiManager::font, .size = 30, .color = color, .bold = true};
}

} // namespace

// The dots come on top of the limit: with 8, a name of eight characters stays whole, and one of
// nine becomes eight plus "...", eleven in all.
QString cutName(const QString& name, int limit) {
    return name.size() > limit ? name.left(limit) + "..." : name;
}

SchoolItem::SchoolItem(const QString& kind) : ItemBase(kind) {
    bar_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE, GRID));
    bar_->setAlpha(0);
    label_ = make<display::TextField>(QString(), rowFormat());
    label_->setWordWrap(false);
    label_->setTouchable(false);
    // The listener is tied to highlight_ rather than to the whole item, so destory() can end it on
    // its own. Rows are compared by area id, so the row that sent the message keeps its bar.
    UnitMessage::dispatch().addEventListener(UnitMessage::PROVINCE_EVENT, highlight_, [this](int id) {
        if (id != vo_.id)
            bar_->setAlpha(0);
    });
}

SchoolItem::~SchoolItem() = default;

// Can be called again on a live row: bar, label and divider are reused, and the highlight is
// reset.
void SchoolItem::creat(const SchoolVO& vo, double width, double height) {
    vo_ = vo;
    setSize(width, height);
    bar_->setSize(width, height);
    bar_->setAlpha(0);
    // Area names are shown as text, never read as markup.
    label_->setText(cutName(vo.name));
    label_->setPosition(10, (height - label_->textHeight()) / 2);
    // A hairline in the gap below the row, so that the rows read apart.
    if (!divider_)
        divider_ = make<display::Quad>(width, 2, QColor(0xE3E6E8));
    divider_->setSize(width, 2);
    // The divider starts where the row's own height ends, so it lies in the gap and not over the
    // bar.
    divider_->setY(height);
    divider_->setTouchable(false);
}

// This row hears its own message too; it stays opaque because the id is its own.
void SchoolItem::update() {
    bar_->setAlpha(1);
    UnitMessage::province(vo_.id);
}

// The bar's opacity is the only record of the highlight; there is no separate flag to keep in
// step.
bool SchoolItem::highlighted() const {
    return bar_->alpha() > 0;
}

void SchoolItem::destory() {
    // Listening ends before the children go, so a later highlight message no longer reaches for
    // the bar.
    highlight_.cancelAll();
    divider_ = nullptr;
    removeChildren();
}

AreaList::AreaList(QString kind, double width, bool withBackground) : _width(width), kind_(std::move(kind)) {
    if (withBackground) {
        background_ = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID));
        background_->setWidth(width);
    }
    scroll_ = make<display::ScrollContainer>(width, 0);
}

AreaList::~AreaList() = default;

// An empty list is valid and leaves an empty column, as the screens want before a choice is made
// on the left. The third area, index 2, lands at y = 164.
void AreaList::creat(const std::vector<SchoolVO>& areas, double height) {
    destory();
    scroll_->setHeight(height);
    if (background_)
        background_->setHeight(height);
    for (size_t i = 0; i < areas.size(); ++i) {
        auto* row = scroll_->addChild(std::make_unique<SchoolItem>(kind_));
        row->creat(areas[i], _width, ROW_HEIGHT);
        row->setY(AREA_ROW_STEP * double(i));
        rows_.push_back(row);
    }
    // Back to the top, since the offset of a longer former list could lie beyond the new rows. The
    // content is measured once all rows are in place.
    scroll_->setScrollY(0);
    scroll_->refreshContentSize();
}

// The order matters: rows are told to stop while they still exist, then the plain pointers are
// dropped, and last the container lets go of the rows it owns.
void AreaList::destory() {
    for (SchoolItem* row : rows_)
        row->destory();
    rows_.clear();
    scroll_->removeChildren();
}

SchoolItem* AreaList::rowOf(int areaId) const {
    for (SchoolItem* row : rows_)
        if (row->vo().id == areaId)
            return row;
    return nullptr;
}

ResultItem::ResultItem() : ItemBase(KIND) {}

// Adds its children without removing earlier ones, so a row is filled once, or again only after
// destory(). ResultList makes a fresh row for each school.
void ResultItem::creat(const GetSchoolVO& vo, double width, double height) {
    vo_ = vo;
    setSize(width, height);
    addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, GRID))->setSize(width, height);
    // School names come from the server: shown as text, and whole, wrapped within their box.
    auto* name = make<display::TextField>(vo.name, rowFormat());
    // Leaves 10 at the left and 100 at the right for the province: a row 640 wide gives the name
    // 530.
    name->setWidth(width - 10 - 100);
    // A wrapped name taller than the row starts at its top edge instead of above it.
    name->setPosition(10, std::max(0.0, (height - name->textHeight()) / 2));
    name->setTouchable(false);
    // A province id that the area data does not know leaves the place text empty.
    const std::optional<SchoolVO> province = AreaData::getArea(vo.provinceId);
    auto* place = make<display::TextField>(
        province ? province->name : QString(),
        display::TextFormat{.font = UiManager::font, .size = 24, .color = QColor(0x999999)});
    place->setWordWrap(false);
    // Placed by its measured width, so that texts of any length end 5 before the row's right edge.
    place->setPosition(width - 5 - place->textWidth(), (height - place->textHeight()) / 2);
    place->setTouchable(false);
}

ResultList::ResultList() {
    scroll_ = make<display::ScrollContainer>(UiManager::WIDTH, 0);
    txt_ = make<display::TextField>(NONE_FOUND, display::TextFormat{.font = UiManager::font,
                                                                    .size = 30,
                                                                    .color = QColor(0x666666),
                                                                    .bold = true,
                                                                    .align = display::Align::Center});
    txt_->setWidth(UiManager::WIDTH);
    txt_->setY(30);
    txt_->setVisible(false);
}

ResultList::~ResultList() = default;

// Hides the line even for an empty list; a caller that wants it shown must do so after this call.
void ResultList::creat(const SchoolList& schools, double height) {
    destory();
    txt_->setVisible(false);
    scroll_->setHeight(height);
    for (size_t i = 0; i < schools.size(); ++i) {
        auto* row = scroll_->addChild(std::make_unique<ResultItem>());
        row->creat(schools[i], UiManager::WIDTH, ROW_HEIGHT);
        row->setY(RESULT_ROW_STEP * double(i));
        rows_.push_back(row);
    }
    scroll_->setScrollY(0);
    scroll_->refreshContentSize();
}

void ResultList::destory() {
    rows_.clear();
    scroll_->removeChildren();
}

SearchItem::SearchItem() : ItemBase(QStringLiteral("SearchItem")) {
    setSize(UiManager::WIDTH, UiManager::HEAD_HEIGHT);
    icon_ = addChild(TextureManager::getImage(TextureManager::SEARCH_SCHOOL));
    icon_->setPosition(UiManager::WIDTH - 10 - icon_->width(),
                       (UiManager::HEAD_HEIGHT - icon_->height()) / 2);
    icon_->addEventListener(display::Sprite::TOUCH, *this, [this](const display::TouchEvent& touch) {
        if (UiManager::isClick(*icon_, touch))
            open();
    });
    // The cancel button takes the icon's place at the right, at least 80 wide for the finger: an
    // icon 60 wide still gives a button of 80.
    const double side = std::max(icon_->width(), 80.0);
    cancel_ = addChild(UiManager::getButton(QStringLiteral("取消"), UiManager::WIDTH - 10 - side, 0, side,
                                            UiManager::HEAD_HEIGHT, Qt::white, 35));
    cancel_->addEventListener(display::Button::TRIGGERED, *this, [this] { cancel(); });
    input_ = addChild(UiManager::getTextInput(TextureManager::getScale9Image(TextureManager::INPUT_BG, GRID),
                                              (UiManager::WIDTH - 460) / 2, (UiManager::HEAD_HEIGHT - 68) / 2,
                                              460, 68, Qt::black, 30, PROMPT, 15));
    // The text is passed on as typed, even when it is empty.
    input_->addEventListener(display::TextInput::ENTER, *this,
                             [this] { dispatchEvent(CHANGE, input_->text()); });
    initdata();
}

SearchItem::~SearchItem() = default;

// Sends no CACEL, so a screen being left can reset the bar without also running its cancel
// handling.
void SearchItem::initdata() {
    input_->clearFocus();
    input_->setText({});
    input_->setVisible(false);
    cancel_->setVisible(false);
    icon_->setVisible(true);
}

void SearchItem::open() {
    icon_->setVisible(false);
    cancel_->setVisible(true);
    input_->setVisible(true);
    // Focus comes last, once the input is visible.
    input_->setFocus();
}

// The bar is idle again before listeners hear of the cancel.
void SearchItem::cancel() {
    initdata();
    dispatchEvent(CACEL);
}

} // namespace oralnest::school
