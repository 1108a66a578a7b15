#pragma once

#include "platform/display/scroll_container.h"
#include "shell/screen.h"
#include "textbook/unit_controller.h"

namespace oralnest {

class CourseItem;

/// The lesson list of the current unit, from its package's "map.xml". A tap makes a lesson current and
/// opens sentence practice.
class CourseScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("courseScreen");

    display::ScrollContainer* list() const { return container_; }
    std::vector<CourseItem*> items() const;

protected:
    void initialize() override;
    void leftStage() override;

private:
    void onTouch(const display::TouchEvent& touch);
    void onBack(const display::TouchEvent& touch, const display::Sprite& area);

    CourseController controller_;
    display::ScrollContainer* container_ = nullptr;
};

/// Whether the course and result pages' sync button shows the red circle, by their own rule.
bool courseSyncMarked(bool alsoPupilRow);

} // namespace oralnest
