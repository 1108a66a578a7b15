/*
 * Lays out a sample fill-in passage from top to bottom, placing each part by the measured height
 * of what stands above it. The screen passes a fixed text to one item, which turns the blanks into
 * numbered marks, fits a white box round the result and stacks two ruled boxes below it.
 */
#include "workbook/unit_paty23_screen.h"

#include "platform/display/text_field.h"
#include "shell/texture_manager.h"

namespace oralnest::workbook {
namespace {

// LINE_WIDTH leaves 10 free on each side of a box of WIDTH, which matches the LEFT + 10 where the
// ruled line starts.
constexpr double LEFT = 20, WIDTH = 600, LINE_WIDTH = 580;
const QColor DARK(0x333333);
const display::TextFormat BODY{.size = 28, .color = DARK, .bold = true};

/// The longest run of "_" that fits into `width`.
QString underscores(double width) {
    display::TextField probe(QString(), BODY);
    probe.setWordWrap(false);
    QString run;
    // The cap ends the loop even if the limit is never passed; the run then has 500 characters.
    for (int i = 0; i < 500; ++i) {
        probe.setText(run + '_');
        if (probe.textWidth() > width)
            break;
        run += '_';
    }
    return run;
}

} // namespace

std::vector<SentenceRun> numberedPassage(const QString& passage) {
    // A split at n blanks gives n + 1 parts, so a number follows each part but the last: "a ____
    // b" becomes "a ", "  1  ", " b". A passage that starts with a blank yields an empty first
    // run.
    const QStringList parts = passage.split(QStringLiteral("____"));
    std::vector<SentenceRun> runs;
    for (int k = 0; k < parts.size(); ++k) {
        runs.push_back({parts[k]});
        if (k < parts.size() - 1)
            runs.push_back({QStringLiteral("  %1  ").arg(k + 1), true});
    }
    return runs;
}

Exercise23Item::Exercise23Item() : ItemBase(ID) {}

void Exercise23Item::setItem(const QString& passage) {
    removeChildren();
    // The box is added before the text so that it lies behind it, and gets its size only once the
    // text height is known.
    auto* box =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, {10, 10, 30, 30}));
    auto* text = make<SentenceText>(WIDTH - 40, BODY, SentenceText::MARK);
    text->setRuns(numberedPassage(passage));
    text->setPosition(LEFT + 20, 40);
    box->setPosition(LEFT, 20);
    box->setSize(WIDTH, text->textHeight() + 40);

    double y = box->y() + box->height() + 30;
    auto* answerLabel = make<display::TextField>(QStringLiteral("作答："), BODY);
    answerLabel->setWordWrap(false);
    answerLabel->setPosition(LEFT, y);
    y += answerLabel->textHeight() + 10;
    const QString run = underscores(LINE_WIDTH);
    for (const QString& label : {QString(), QStringLiteral("正确答案：")}) {
        auto* lineBox = addChild(
            TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, {10, 10, 30, 30}));
        auto* underline = make<display::TextField>(run, BODY);
        underline->setWordWrap(false);
        lineBox->setPosition(LEFT, y);
        lineBox->setSize(WIDTH, underline->textHeight() + 30);
        underline->setPosition(LEFT + 10, y + 10);
        if (!label.isEmpty()) {
            auto* key = make<display::TextField>(label, BODY);
            key->setWordWrap(false);
            key->setPosition(LEFT + 10, y + 8);
        }
        y += lineBox->height() + 20;
    }
}

UnitPaty23Screen::UnitPaty23Screen() : SampleScreen(NAME, TITLEHEIGHT, 828) {}

void UnitPaty23Screen::draw() {
    block<Exercise23Item>(0).setItem(PASSAGE);
}

} // namespace oralnest::workbook
