/*
 * Stacks three coloured squares and one text in an inner sprite and shows one square at a time,
 * chosen by the score's band. The inner sprite stays hidden until updateScore first runs, which
 * leaves the badge's own visibility to its owner. After destory the child pointers are null, and
 * the methods that use them test for that.
 */
#include "workbook/score_item.h"

#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "workbook/grading.h"

#include <cmath>

namespace oralnest::workbook {
namespace {

display::Image* addBackground(display::Sprite& inner, const QString& name) {
    auto* image = inner.addChild(TextureManager::getImage(name));
    image->setName(name);
    image->setSize(ScoreItem::SIDE, ScoreItem::SIDE);
    return image;
}

/// The score's size in the badge; a wider score ("100") shrinks to keep clear of the rounded edges.
constexpr double TEXT_SIZE = 40;
// Keeps 8 free on either side: 70 - 16 = 54.
constexpr double TEXT_ROOM = ScoreItem::SIDE - 2 * 8;

} // namespace

ScoreItem::ScoreItem() : ItemBase(ID) {
    setSize(SIDE, SIDE);
    inner_ = make<display::Sprite>();
    green_ = addBackground(*inner_, TextureManager::SCORE_BG_GREEN);
    orange_ = addBackground(*inner_, TextureManager::SCORE_BG_ORANGE);
    pink_ = addBackground(*inner_, TextureManager::SCORE_BG_PINK);
    text_ = inner_->make<display::TextField>(
        QString(), display::TextFormat{.font = QStringLiteral("Helvetica-Roman-SemiB"),
                                       .size = TEXT_SIZE,
                                       .color = Qt::white,
                                       .bold = false,
                                       .align = display::Align::Center});
    inner_->setVisible(false);
}

void ScoreItem::updateScore(int score) {
    if (!text_)
        return;
    inner_->setVisible(true);
    text_->setText(QString::number(score));
    fitText();
    // Only the band sees the raised value; the text above still shows a negative score as given.
    const ScoreBand band = bandOf(std::max(0, score));
    green_->setVisible(band == ScoreBand::Green);
    orange_->setVisible(band == ScoreBand::Orange);
    pink_->setVisible(band == ScoreBand::Pink);
    // Centred last, because fitText may have changed the text's width and height.
    text_->setPosition((SIDE - text_->width()) / 2, (SIDE - text_->height()) / 2);
}

void ScoreItem::fitText() {
    display::TextFormat format = text_->format();
    // Back to full size before measuring; otherwise a badge once shrunk for "100" would keep the
    // small type for a later "85".
    format.size = TEXT_SIZE;
    text_->setFormat(format);
    if (text_->textWidth() <= TEXT_ROOM)
        return;
    // A text 72 wide at size 40 gets floor(40 * 54 / 72) = 30. Rounding down keeps the size from
    // ending above the computed limit.
    format.size = std::floor(TEXT_SIZE * TEXT_ROOM / text_->textWidth());
    text_->setFormat(format);
}

void ScoreItem::destory() {
    inner_->removeChildren();
    // updateScore and text() take the null as their sign to do nothing or return "", since the
    // field went with the children.
    text_ = nullptr;
    green_ = orange_ = pink_ = nullptr;
}

QString ScoreItem::text() const {
    return text_ && inner_->visible() ? text_->text() : QString();
}

QString ScoreItem::background() const {
    if (!inner_->visible() || !green_)
        return {};
    for (const display::Image* image : {green_, orange_, pink_})
        if (image->visible())
            return image->name();
    return {};
}

} // namespace oralnest::workbook
