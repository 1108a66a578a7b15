/*
 * Holds the score rules of the sample screens and the frame in which they draw. update sizes the
 * scroll area, calls the subclass's draw, then measures the content and settles the layers.
 * Subclasses get their blocks through pooled, so a repeated update refills the same blocks instead
 * of adding new ones.
 */
#include "workbook/unit_paty18_sample.h"

#include "base/owner.h"
#include "platform/display/image.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "workbook/grading.h"

namespace oralnest::workbook {

// The limits belong to the upper band: 59 is pink, 60 orange, 79 orange and 80 green.
QColor sampleScoreColour(int score) {
    if (score <= 0)
        return QColor(0xDCDCDC);
    if (score < 60)
        return QColor(0xFD576F);
    if (score < 80)
        return QColor(0xFF9935);
    return QColor(0x5ED0B9);
}

QString sampleScoreText(int score) {
    return score == 0 ? QStringLiteral("--") : QString::number(score);
}

// Zeros count as scores: 100, 0, 100, 59, 60 and 79 sum to 398, and over six that gives 66.
int sampleMean(const std::vector<int>& scores) {
    int sum = 0;
    for (int score : scores)
        sum += score;
    return meanScore(sum, int(scores.size()));
}

QString cutToWidth(const QString& text, double width, const std::function<double(const QString&)>& measure) {
    if (measure(text) <= width)
        return text;
    // With letters 20 wide, dots 15 together and a width of 130, seven letters are the first start
    // too wide. Six with dots need 135, five need 115, so five letters and the dots are returned.
    qsizetype tooWide = 1;
    while (tooWide < text.size() && measure(text.left(tooWide)) <= width)
        ++tooWide;
    const QString dots = QStringLiteral("...");
    for (qsizetype shorter = 1; shorter <= 3; ++shorter) {
        const qsizetype length = tooWide - shorter;
        if (length > 0 && measure(text.left(length) + dots) <= width)
            return text.left(length) + dots;
    }
    return text;
}

SampleScreen::SampleScreen(const QString& name, double top, double height)
    : ScreenBaseQX(nullptr, nullptr, name), name_(name), top_(top), height_(height) {
    auto backing = TextureManager::getImage(TextureManager::RECT_BLACK);
    backing->setAlpha(0.06);
    backing_ = addChild(std::move(backing));
}

void SampleScreen::update() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    setScale(UiManager::scale);
    title(TITLE, true, false, true);
    UiManager::hideMenu();
    setBG();
    const double height = height_ + UiManager::offetHeight;
    backing_->setPosition(0, top_);
    backing_->setSize(UiManager::WIDTH, height);
    // Taller than its area, the content scrolls up and down; nothing here turns sideways.
    container->setDirection(display::ScrollDirection::Vertical);
    container->setPosition(0, top_);
    container->setSize(UiManager::WIDTH, height);
    draw();
    // The content size can only be taken once draw has placed the blocks.
    container->refreshContentSize();
    // The backing goes just above the bottom child and the header to the very top, so the header
    // covers the content.
    setChildIndex(backing_, 1);
    if (header)
        setChildIndex(header, numChildren() - 1);
}

// The container owns the block and the pool keeps only a weak reference. When the block is gone,
// its stale entry is removed and a new block is made under the same name. A block found alive is
// returned as it is, still holding its old content.
ItemBase& SampleScreen::pooled(const QString& name, const std::function<std::unique_ptr<ItemBase>()>& make) {
    if (reusablepool.hasReusable(name)) {
        const Reusable kept = reusablepool.getReusable(name);
        if (const auto* weak = std::any_cast<Weak<ItemBase>>(&kept.object); weak && weak->get())
            return *weak->get();
        reusablepool.removeReusable(name);
    }
    ItemBase* made = container->addChild(make());
    reusablepool.setReusable(Reusable(Weak<ItemBase>(made), name));
    return *made;
}

} // namespace oralnest::workbook
