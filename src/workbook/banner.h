#pragma once

#include "platform/display/sprite.h"

namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

/// The banner of an exercise screen: the exercise's name on a grey band and, on the page badge at its right,
/// the page number over the page count.
class UnitTitle : public display::Sprite {
public:
    UnitTitle(const QString& order, const QString& content, const QString& totalOrder, double height = 190,
              double size = 20);

    /// The counter becomes the constructor's order over this total.
    void setTotalOrder(int total);
    /// The counter becomes `n` over the total.
    void updateOrder(int n);
    /// The title line becomes `name` alone.
    void changeTitle(const QString& name);
    /// Places the title line and the counter.
    void initPosition();

    double bannerHeight() const { return height_; }
    QString titleText() const;
    const display::TextField& titleLine() const { return *title_; }
    QString counterText() const;

    /// The title line as the constructor writes it: the Roman numeral of `order`, ".", and the content.
    static QString numbered(const QString& order, const QString& content);

private:
    void setCounter(const QString& order);

    double height_, size_;
    QString order_, total_;
    display::TextField* title_;
    display::TextField* counter_;
    display::Sprite* counterBacking_;
};

} // namespace oralnest::workbook
