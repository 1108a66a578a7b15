#pragma once

#include "content/textbook_reader.h"
#include "shell/item_base.h"

namespace oralnest {

/// The card of one lesson: frame, name and page, built once it is on the display.
class CourseItem : public ItemBase {
public:
    static constexpr double WIDTH = 580, HEIGHT = 80;
    /// Longer names are cut to this many characters and "...".
    static constexpr int NAME_LENGTH = 35;

    explicit CourseItem(Lesson lesson) : ItemBase(QStringLiteral("CourseItem")), data_(std::move(lesson)) {}

    const Lesson& data() const { return data_; }

protected:
    void onStageChanged(bool onStage) override;

private:
    void build();

    Lesson data_;
    bool built_ = false;
};

} // namespace oralnest
