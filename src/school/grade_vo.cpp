/*
 * Draws one book as a tile. The cover table gives the picture's name, the picture is scaled to the
 * tile's width, and a white label is laid over its lower part; a book without a picture gets a
 * plain rectangle instead.
 */
#include "school/grade_vo.h"

#include "content/cover_table.h"
#include "content/startup_assets.h"
#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::school {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};

// A null image stands for a book with no entry in the table.
QImage coverOf(const GradeVO& vo) {
    const std::optional<ImgVO> entry = ImgData::getVO(vo.id, vo.type, vo.location);
    if (!entry)
        return {};
    return ImgUI::instance().getImageRes(AssetsLib::pubCoverUrl + entry->name);
}

} // namespace

QString coverLabel(const GradeVO& vo) {
    if (vo.type == 1)
        return QStringLiteral("练习");
    return vo.channel == 1 ? QStringLiteral("课本") : vo.name;
}

UpCopiesItem::UpCopiesItem() : ItemBase(QStringLiteral("UpCopiesItem")) {
    setSize(WIDTH, HEIGHT);
}

void UpCopiesItem::grade(const GradeVO& vo) {
    vo_ = vo;
    // Old children go first: getChildAt(0) below must find the new cover.
    removeChildren();
    const QImage picture = coverOf(vo);
    hasPicture_ = !picture.isNull();
    if (hasPicture_) {
        auto* cover = make<display::Image>(display::Texture::fromImage(picture));
        // The height follows the picture's proportions: 490 x 600 becomes 245 x 300.
        cover->setSize(WIDTH, WIDTH * picture.height() / picture.width());
    } else {
        // Without its picture the book still gets a tile: a plain cover in the book's colour.
        auto* plain = addChild(TextureManager::getScale9Image(
            vo.type == 1 ? TextureManager::RECT_GREEN_LIGHT : TextureManager::RECT_GREEN_DARK, GRID));
        plain->setSize(WIDTH, HEIGHT);
    }
    // The label hangs from the cover's bottom, taken as no less than HEIGHT: a cover 200 high
    // counts as 275, which centres the label on 232.
    const double coverHeight = std::max(HEIGHT, numChildren() ? getChildAt(0)->height() : HEIGHT);
    auto* label =
        make<display::TextField>(coverLabel(vo), display::TextFormat{.font = UiManager::font,
                                                                     .size = 30,
                                                                     .color = Qt::white,
                                                                     .bold = true,
                                                                     .align = display::Align::Center});
    label->setWidth(WIDTH);
    label->setPosition(0, coverHeight - 43 - label->textHeight() / 2);
    label->setTouchable(false);
}

} // namespace oralnest::school
