/*
 * Draws a fixed overview of parts, each a caption band with a column of exercise boxes. draw
 * stacks pooled blocks by their height, and setItem fills each with rows whose texts are cut by
 * line to the room beside the badge. A refresh runs the whole update again, so setItem has to cope
 * with a block that is already filled.
 */
#include "workbook/unit_paty22_screen.h"

#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/score_item.h"

namespace oralnest::workbook {
namespace {

constexpr double BAND_HEIGHT = 70, ROW_HEIGHT = 110, ROW_GAP = 22, LEFT = 20, WIDTH = 600;
const QColor DARK(0x333333), GREY(0x6C6D6F);

struct Part {
    QString caption;
    std::vector<OverviewRow> rows;
};

// Several captions and instructions are long on purpose of the layout: they are measured against
// the row's room and shortened when too wide.
const std::vector<Part>& overview() {
    static const std::vector<Part> content{
        {QStringLiteral("Part 1 Listen and say"),
         {{QStringLiteral("跟读句子 Read aloud"), QStringLiteral("听录音，跟读句子，注意语音语调。"), 92},
          {QStringLiteral("看图跟读 Look and read"), QStringLiteral("看图片，听录音，跟读图片下面的句子。"),
           76},
          {QStringLiteral("看图说一说 Look and say"),
           QStringLiteral(
               "看图片，用英语说一说图片里有什么，再听一听录音里的小朋友是怎么说的，最后自己说一遍。"),
           55}}},
        {QStringLiteral("Part 2 Listen and choose"),
         {{QStringLiteral("听录音，选图 Listen and choose"), QStringLiteral("听录音，选出你听到的图片。"),
           100},
          {QStringLiteral("听录音，判断对错 Listen and judge"),
           QStringLiteral("听录音，判断图片与录音是否一致。"), 80},
          {QStringLiteral("听录音，给图片编号 Listen and number the pictures in the order you hear them"),
           QStringLiteral("听录音，按听到的顺序给图片编号。"), 61},
          {QStringLiteral("听录音，连线 Listen and match"), QStringLiteral("听录音，把相关的图片连起来。"),
           0}}},
    };
    return content;
}

// Makes a one-line field whose text is cut before it is shown. The probes use the same format,
// also without wrapping, so the widths measured are those the field will have.
std::unique_ptr<display::TextField> line(const QString& text, double size, QColor colour, bool bold,
                                         double width = Exercise22Item::TEXT_WIDTH) {
    const display::TextFormat format{.size = size, .color = colour, .bold = bold};
    auto field = std::make_unique<display::TextField>(QString(), format);
    field->setWordWrap(false);
    field->setText(cutToWidth(text, width, [&format](const QString& probe) {
        display::TextField measured(probe, format);
        measured.setWordWrap(false);
        return measured.textWidth();
    }));
    return field;
}

} // namespace

Exercise22Item::Exercise22Item() : ItemBase(ID) {}

void Exercise22Item::setItem(const QString& caption, const std::vector<OverviewRow>& rows) {
    // A pooled block still carries its last rows; without this they would lie under the new ones.
    removeChildren();
    auto* band = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_DARK, {5, 5, 40, 40}));
    band->setSize(UiManager::WIDTH, BAND_HEIGHT);
    auto* title = addChild(line(caption, 30, DARK, true));
    title->setPosition(LEFT, (BAND_HEIGHT - title->textHeight()) / 2);

    // The first box starts at 70 + 22 = 92 and each further one 132 lower, so three rows begin at
    // 92, 224 and 356.
    double y = BAND_HEIGHT + ROW_GAP;
    for (const OverviewRow& row : rows) {
        auto* box =
            addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, {5, 5, 40, 40}));
        box->setPosition(LEFT, y);
        box->setSize(WIDTH, ROW_HEIGHT);
        auto* icon = addChild(TextureManager::getImage(TextureManager::PRACTICE__ICON));
        icon->setPosition(LEFT + 15, y + (ROW_HEIGHT - icon->height()) / 2);
        // The texts are cut to end short of the badge.
        const double textX = icon->x() + icon->width() + 15, badgeX = LEFT + WIDTH - ScoreItem::SIDE - 15;
        // The room ends 10 short of the badge and never exceeds TEXT_WIDTH. With an icon 60 wide
        // and a badge side of 80, textX is 110 and badgeX 525, which leaves 405.
        const double room = std::min(TEXT_WIDTH, badgeX - 10 - textX);
        auto* name = addChild(line(row.caption, 26, DARK, true, room));
        name->setPosition(textX, y + 16);
        auto* instruction = addChild(line(row.instruction, 22, GREY, false, room));
        // Placed from the box's bottom edge upwards, so its margin of 16 matches the caption's at
        // the top whatever the text's height.
        instruction->setPosition(name->x(), y + ROW_HEIGHT - 16 - instruction->textHeight());
        auto* badge = make<ScoreItem>();
        badge->updateScore(row.score);
        badge->setPosition(badgeX, y + (ROW_HEIGHT - ScoreItem::SIDE) / 2);
        y += ROW_HEIGHT + ROW_GAP;
    }
}

// The area starts directly below the title, since the caption bands are part of the blocks and
// scroll with them.
UnitPaty22Screen::UnitPaty22Screen() : SampleScreen(NAME, TITLEHEIGHT, 828) {}

void UnitPaty22Screen::refresh(const QVariant& data) {
    SampleScreen::refresh(data);
    update();
}

void UnitPaty22Screen::draw() {
    double y = 0;
    for (size_t i = 0; i < overview().size(); ++i) {
        Exercise22Item& shown = block<Exercise22Item>(int(i));
        shown.setItem(overview()[i].caption, overview()[i].rows);
        // Only y is set: the band spans the full width from x 0, and the boxes carry their own
        // left margin.
        shown.setY(y);
        // No gap is added between blocks; the next band starts where the last block's height ends.
        y += shown.height();
    }
}

} // namespace oralnest::workbook
