/*
 * Draws a textbook unit's card and finds its folder and cover picture. The card's parts are built
 * once, when it first comes on stage or when addCover needs the cover area earlier; a null
 * coverArea_ marks a card not yet built. Whether a unit is downloaded is decided on disk, using
 * the curriculum and book now set in StateManager together with the card's own unit id.
 */
#include "textbook/unit_item.h"

#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/unit_layout.h"

namespace oralnest {
namespace {

// Clear of the 10 unit corners of the 50 x 50 rounded skins.
constexpr QRectF GRID{12, 12, 26, 26};

} // namespace

// Ids 3, 12 and 5 give "curriculum_3_book_12_unit_5" inside the resource folder; the path is only
// put together, not created or checked.
QDir unitFolder(int curriculumId, int bookId, int unitId) {
    return QDir(DataManager::getResourceDir().filePath(
        QStringLiteral("curriculum_%1_book_%2_unit_%3").arg(curriculumId).arg(bookId).arg(unitId)));
}

UnitItem::UnitItem(Row row) : ItemBase(QStringLiteral("UnitItem")), data_(std::move(row)) {}

bool UnitItem::isDownload(const std::optional<Rows>& unitList) const {
    Q_UNUSED(unitList)
    // A folder without its map, left by an earlier version, is no unit: downloading it again mends it.
    return QFileInfo(
               unitFolder(StateManager::curriculumId, StateManager::bookId, unitId()).filePath("map.xml"))
        .isFile();
}

QString UnitItem::coverPath() const {
    // An embedded unit takes its own folder without a look at the disk.
    if (data_.integer("isEmbed") != 0 || isDownload(StateManager::unitList))
        return unitFolder(StateManager::curriculumId, StateManager::bookId, unitId())
            .filePath(QStringLiteral("cover-unit.png"));
    return DataManager::appDir().filePath(QStringLiteral("assets/cover-unit.png"));
}

void UnitItem::addCover(std::unique_ptr<display::Sprite> picture) {
    if (!coverArea_)
        build();
    // The old cover goes even when the new one is null, so passing null empties the area.
    coverArea_->removeChildren();
    if (picture)
        coverArea_->addChild(std::move(picture));
}

display::Sprite* UnitItem::cover() const {
    return coverArea_ && coverArea_->numChildren() ? coverArea_->getChildAt(0) : nullptr;
}

void UnitItem::onStageChanged(bool onStage) {
    ItemBase::onStageChanged(onStage);
    if (onStage && !coverArea_)
        build();
}

// The order of adding is the stacking order: frame, cover, then strip and labels over the cover.
// Name and page are read from the row once; a later setData does not change the labels.
void UnitItem::build() {
    auto* frame = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, GRID));
    frame->setSize(WIDTH, HEIGHT);
    coverArea_ = make<display::Sprite>();
    // The cover is clipped to the card, so that a large picture cannot spill over its neighbours.
    coverArea_->setSize(WIDTH, HEIGHT);
    coverArea_->setClipped(true);
    auto* strip = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK_ROUND_HALF, GRID));
    strip->setSize(WIDTH, 50);
    const auto [text, nameFormat] = textbook::fitted(
        data_.text("name"), {.font = UiManager::font, .size = UiManager::FONT_SIZE_NORMAL}, WIDTH - 40);
    // Centres the name by its fitted font size: at size 24 it starts at y = 6 + (30 - 24) / 2 = 9.
    make<display::TextField>(text, nameFormat)->setPosition(20, 6 + (30 - nameFormat.size) / 2);
    auto* badge = addChild(TextureManager::getScale9Image(TextureManager::RECT_BLACK_ROUND, GRID));
    badge->setSize(100, 40);
    // Leaves 10 units to the card's right and lower edges: 470 + 100 = 570 of 580, and 190 + 40 =
    // 230 of 240.
    badge->setPosition(470, 190);
    badge->setAlpha(0.5);
    display::TextFormat format{
        .font = UiManager::font, .size = 24, .color = Qt::white, .align = display::Align::Center};
    auto* page = make<display::TextField>("P" + data_.text("page"), format);
    page->setWidth(100);
    page->setPosition(470, 190 + (40 - page->textHeight()) / 2);
}

} // namespace oralnest
