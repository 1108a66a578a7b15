#include "workbook/score_item.h"

#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

display::Image* addBackground(display::Sprite& inner, const QString& name) {
    auto* image = inner.addChild(TextureManager::getImage(name));
    image->setName(name);
    image->setSize(ScoreItem::SIDE, ScoreItem::SIDE);
    return image;
}

} // namespace

ScoreItem::ScoreItem() : ItemBase(ID) {
    setSize(SIDE, SIDE);
    inner_ = make<display::Sprite>();
    green_ = addBackground(*inner_, TextureManager::SCORE_BG_GREEN);
    orange_ = addBackground(*inner_, TextureManager::SCORE_BG_ORANGE);
    pink_ = addBackground(*inner_, TextureManager::SCORE_BG_PINK);
    text_ = inner_->make<display::TextField>(
        QString(), display::TextFormat{.font = QStringLiteral("Helvetica-Roman-SemiB"),
                                       .size = 40,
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
    const ScoreBand band = bandOf(std::max(0, score));
    green_->setVisible(band == ScoreBand::Green);
    orange_->setVisible(band == ScoreBand::Orange);
    pink_->setVisible(band == ScoreBand::Pink);
    text_->setPosition((SIDE - text_->width()) / 2, (SIDE - text_->height()) / 2);
}

void ScoreItem::destory() {
    inner_->removeChildren();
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
