#include "workbook/banner.h"

#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest::workbook {
namespace {

constexpr double BADGE_MARGIN = 0.1;

const QStringList NUMERALS{"", "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "Ⅺ", "Ⅻ"};

} // namespace

QString UnitTitle::numbered(const QString& order, const QString& content) {
    bool ok = false;
    const int n = order.toInt(&ok);
    const QString numeral = ok && n >= 0 && n < NUMERALS.size() ? NUMERALS[n] : QString();
    QString text = content;
    while (!text.isEmpty() && text.front().isSpace())
        text.remove(0, 1);
    return numeral + "." + text;
}

UnitTitle::UnitTitle(const QString& order, const QString& content, const QString& totalOrder, double height,
                     double size)
    : height_(height), size_(size), order_(order), total_(totalOrder) {
    auto* band = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_DARK, {5, 5, 40, 40}));
    band->setSize(UiManager::WIDTH, height_);
    auto* badge = addChild(TextureManager::getImage(TextureManager::PRACTICE_PAGE_ICON));
    badge->setSize(height_, height_);
    badge->setX(UiManager::WIDTH - height_);
    title_ = make<display::TextField>(
        numbered(order, content),
        display::TextFormat{
            .font = UiManager::EN_FONT, .size = size_, .color = QColor(0x333333), .bold = true});
    // The title line takes the whole band left of the badge.
    title_->setWidth(UiManager::WIDTH - height_);
    // A dark, rounded backing keeps the counter readable over the badge's picture; dark enough that the grey
    // total stands out from the orange as well as the white number does.
    counterBacking_ =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_BLACK_ROUND, {10, 10, 30, 30}));
    counterBacking_->setAlpha(0.6);
    counter_ = make<display::TextField>();
    counter_->setWordWrap(false);
    counter_->setFormat(
        {.font = UiManager::EN_FONT, .size = size_, .bold = true, .align = display::Align::Center});
    setCounter(order_);
    initPosition();
}

void UnitTitle::setCounter(const QString& order) {
    counter_->setHtml(QStringLiteral("<font color=\"#ffffff\">%1</font><font color=\"#A6A8AB\">/%2</font>")
                          .arg(order.toHtmlEscaped(), total_.toHtmlEscaped()));
}

void UnitTitle::setTotalOrder(int total) {
    total_ = QString::number(total);
    setCounter(order_);
}

void UnitTitle::updateOrder(int n) {
    setCounter(QString::number(n));
    initPosition();
}

void UnitTitle::changeTitle(const QString& name) {
    title_->setText(name);
}

void UnitTitle::initPosition() {
    title_->setPosition(10, (height_ - title_->textHeight()) / 2);
    // The counter keeps within its backing, whose right edge stands 2 inside the drawn square of the badge
    // (the picture leaves a tenth of its side clear around the square).
    const double badgeRight = UiManager::WIDTH - height_ * BADGE_MARGIN;
    counter_->setPosition(badgeRight - 2 - 8 - counter_->textWidth(), height_ - 15 - counter_->textHeight());
    counterBacking_->setSize(counter_->textWidth() + 16, counter_->textHeight() + 4);
    counterBacking_->setPosition(counter_->x() - 8, counter_->y() - 2);
}

QString UnitTitle::titleText() const {
    return title_->text();
}

QString UnitTitle::counterText() const {
    return counter_->text();
}

} // namespace oralnest::workbook
