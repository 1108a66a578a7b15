/*
 * Draws a fixed list of exercises with their scores as a column of blocks. draw takes each block
 * from the pool, fills it through setItem and uses its resulting height to place the next one. The
 * caption band belongs to the screen itself and not to the scroll area, so it stays in place while
 * the blocks scroll.
 */
#include "workbook/unit_paty18_screen.h"

#include "platform/display/image.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::workbook {
namespace {

// A STEP of 100 leaves 44 between squares 56 wide, and a ROW_STEP of 76 leaves 20 between their
// rows.
constexpr double BAND_HEIGHT = 70, LEFT = 20, WIDTH = 600, CAPTION_HEIGHT = 100, SQUARE = 56, STEP = 100,
                 ROW_STEP = 76, BLOCK_GAP = 50;
const QColor DARK(0x333333);

// The order of the scores is the order of the squares, and the mean is computed from them, not
// stored here.
struct Summary {
    QString caption;
    std::vector<int> scores;
};

// Built on the first call and kept, so the reference returned stays valid for later draws.
const std::vector<Summary>& summaries() {
    static const std::vector<Summary> content{
        {QStringLiteral("Ⅰ. 跟读句子 Read aloud"), {100, 92, 85, 78, 66}},
        {QStringLiteral("Ⅱ. 听录音，选图 Listen and choose"), {100, 0, 100, 59, 60, 79}},
        {QStringLiteral("Ⅲ. 听录音，连线 Listen and match"), {80, 100, 100, 100, 90, 95, 100}},
        {QStringLiteral("Ⅳ. 听录音，填空 Listen and fill in"), {0, 0, 0, 0, 0}},
        {QStringLiteral("Ⅴ. 连词成句 Put the words in order"), {100, 0, 100, 100, 0, 100, 100, 40}},
    };
    return content;
}

// Each call paints a new bitmap with corners of radius 10; fractions of the size are cut off for
// the bitmap.
std::unique_ptr<display::Image> roundSquare(double width, double height, QColor colour) {
    return std::make_unique<display::Image>(display::Bitmap(int(width), int(height))
                                                .fillRoundedRect({0, 0, width, height}, 10, 10, colour)
                                                .texture());
}

} // namespace

Exercise18Item::Exercise18Item() : ItemBase(ID) {}

void Exercise18Item::setItem(const QString& caption, const std::vector<int>& scores) {
    // Blocks are reused, so the children of the last fill go first; mean_ pointed to one of them
    // and is set again below.
    removeChildren();
    addChild(roundSquare(WIDTH, CAPTION_HEIGHT, QColor(0xE4F5F1)));
    auto* title =
        make<display::TextField>(caption, display::TextFormat{.size = 26, .color = DARK, .bold = true});
    // The 230 left free holds the white field, which is 190 wide and starts 200 from the right
    // edge.
    title->setWidth(WIDTH - 230);
    title->setPosition(20, (CAPTION_HEIGHT - title->textHeight()) / 2);

    const int mean = sampleMean(scores);
    auto* field = addChild(roundSquare(190, 80, Qt::white));
    field->setPosition(WIDTH - 200, 10);
    mean_ = make<display::TextField>(
        sampleScoreText(mean),
        display::TextFormat{.size = 64, .color = sampleScoreColour(mean), .bold = true});
    mean_->setWordWrap(false);
    auto* unit =
        make<display::TextField>(QStringLiteral("分"), display::TextFormat{.size = 26, .color = DARK});
    unit->setWordWrap(false);
    // The number and its unit are centred as one group with a gap of 6. If they measure 70 and 26,
    // the group is 102 wide and starts 44 inside the field.
    const double across = mean_->textWidth() + 6 + unit->textWidth();
    mean_->setPosition(field->x() + (190 - across) / 2, field->y() + (80 - mean_->textHeight()) / 2);
    unit->setPosition(mean_->x() + mean_->textWidth() + 6,
                      mean_->y() + mean_->textHeight() - unit->textHeight() - 10);

    for (size_t i = 0; i < scores.size(); ++i) {
        auto* square = addChild(roundSquare(SQUARE, SQUARE, sampleScoreColour(scores[i])));
        // Six squares make a row: the eighth score, i = 7, goes to column 1 of row 1, at x 122 and
        // y 196. The sixth column ends at 22 + 500 + 56 = 578, inside the block's 600.
        square->setPosition(22 + double(i % 6) * STEP, CAPTION_HEIGHT + 20 + double(i / 6) * ROW_STEP);
        auto* label = make<display::TextField>(
            sampleScoreText(scores[i]), display::TextFormat{.size = 24, .color = Qt::white, .bold = true});
        label->setWordWrap(false);
        label->setPosition(square->x() + (SQUARE - label->textWidth()) / 2,
                           square->y() + (SQUARE - label->textHeight()) / 2);
    }
}

QString Exercise18Item::meanText() const {
    return mean_ ? mean_->text() : QString();
}

// The content area starts a band's height further down, which leaves the band's strip free of
// blocks.
UnitPaty18Screen::UnitPaty18Screen() : SampleScreen(NAME, 90 + BAND_HEIGHT, 758) {
    auto* band = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_DARK, {5, 5, 40, 40}));
    band->setPosition(0, TITLEHEIGHT);
    band->setSize(UiManager::WIDTH, BAND_HEIGHT);
    auto* caption =
        make<display::TextField>(BAND, display::TextFormat{.size = 30, .color = DARK, .bold = true});
    caption->setWordWrap(false);
    caption->setPosition((UiManager::WIDTH - caption->textWidth()) / 2,
                         TITLEHEIGHT + (BAND_HEIGHT - caption->textHeight()) / 2);
}

void UnitPaty18Screen::draw() {
    double y = 20;
    for (size_t i = 0; i < summaries().size(); ++i) {
        Exercise18Item& shown = block<Exercise18Item>(int(i));
        shown.setItem(summaries()[i].caption, summaries()[i].scores);
        shown.setPosition(LEFT, y);
        // The height is read after setItem because it depends on how many rows of squares the
        // scores need.
        y += shown.height() + BLOCK_GAP;
    }
}

} // namespace oralnest::workbook
