#pragma once

#include "shell/item_base.h"
#include "shell/screen_base_qx.h"

#include <QColor>

#include <functional>
#include <vector>

namespace oralnest::workbook {

// The rules of the sample screens' drawings, plain functions for their tests.

/// The colour of a sample score square and mean: grey for 0, pink below 60, orange below 80, else green.
QColor sampleScoreColour(int score);
/// A score as the squares and the mean show it: "--" for 0.
QString sampleScoreText(int score);
/// The mean of the scores, rounded halves up; 0 for none.
int sampleMean(const std::vector<int>& scores);
/// A caption fitted into `width` (as `measure` gives widths): whole when it fits; else the longest of the
/// starts one, two and three characters shorter than the shortest start too wide that fits with "...",
/// followed by "..."; whole again when none of them fits.
QString cutToWidth(const QString& text, double width, const std::function<double(const QString&)>& measure);

/// The base of the three sample screens: content built into the app, drawn in blocks on a vertical scroll
/// area under the header "PracticeItem". They are no exercises: nothing is stored, "下一题" does nothing and
/// the back area leads to the previous screen.
class SampleScreen : public ScreenBaseQX {
public:
    /// `top` and `height`: the content area, in design units.
    SampleScreen(const QString& name, double top, double height);

    static inline const QString TITLE = QStringLiteral("PracticeItem");

    const QString& screenName() const { return name_; }
    display::ScrollContainer& area() const { return *container; }

protected:
    void update() override;
    /// Nothing: these screens have no pages to turn.
    void nextPractice() override {}
    /// Draws the blocks into the content area.
    virtual void draw() = 0;

    /// The block kept in the app's object pool under its position and class name, made once.
    template <class Block>
    Block& block(int position) {
        return static_cast<Block&>(
            pooled(QString::number(position) + Block::ID, [] { return std::make_unique<Block>(); }));
    }

private:
    ItemBase& pooled(const QString& name, const std::function<std::unique_ptr<ItemBase>()>& make);

    QString name_;
    double top_, height_;
    display::Sprite* backing_ = nullptr;
};

} // namespace oralnest::workbook
