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

    CourseController controller_;
    display::ScrollContainer* container_ = nullptr;
};

/// What the lesson list and the result page open with: the screen's state recorded under `name`, the
/// background, and the green header with the unit's name, a back area that steps back to `backTo`, and the
/// sync button (on the lesson list mirrored, and marked only when the pupil row waits too).
void openCoursePage(Screen& page, ControllerBase& controller, const QString& name, const QString& backTo,
                    bool lessonList);

} // namespace oralnest
