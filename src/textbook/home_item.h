#pragma once

#include "platform/display/sprite.h"
#include "records/row.h"

namespace oralnest {

/// The card of one day of the footprint: a block per unit practised that day, with its lessons' counts,
/// scores and remark badges. Built once it is on the display.
class HomeItem : public display::Sprite {
public:
    static constexpr double WIDTH = 480;

    /// `day` is a row of the day list (its `createTime` names the day); `bookId` the book shown.
    HomeItem(Row day, int bookId);

    /// The card's height, known once it is built.
    double cardHeight() const { return height_; }
    void build();

protected:
    void onStageChanged(bool onStage) override;

private:
    /// Adds one unit's block at `y` and gives its height.
    double addUnit(const Row& unit, double y);
    double addLesson(const Row& lesson, display::Sprite& block, double y);

    Row day_;
    int bookId_;
    double height_ = 0;
    bool built_ = false;
};

} // namespace oralnest
