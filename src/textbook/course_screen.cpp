/*
 * Builds the lesson list and turns a tap on a card into the current lesson. A shared opening step
 * records the screen and lays down background and header; the screen then reads the unit's lessons
 * and stacks their cards in a scrolling list. One listener on the list serves all the cards and
 * finds the tapped one from the touch target. The ids that select the lessons come from the state
 * record, so the unit has to be set there before the screen opens.
 */
#include "textbook/course_screen.h"

#include "content/textbook_reader.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/item_base.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "textbook/course_item.h"
#include "textbook/course_sync_button.h"
#include "textbook/unit_layout.h"

namespace oralnest {
namespace {

constexpr double CARD_X = 30, CARD_STEP = CourseItem::HEIGHT + 20, LIST_Y = 110, STRIP = 20;

/// Whether the course and result pages' sync button shows the red circle, by their own rule.
bool courseSyncMarked(bool alsoPupilRow) {
    // With no pupil (id 0 or less) the mark stays off. The pupil row counts only when alsoPupilRow
    // is set.
    return StateManager::studentId > 0 && SyncFlags::syncState &&
           (!alsoPupilRow || StudentData::getIsSyncUpdateStudent());
}

} // namespace

// The sync button's callback keeps a reference to the controller, so the controller must live as
// long as the button can be pressed.
void openCoursePage(Screen& page, ControllerBase& controller, const QString& name, const QString& backTo,
                    bool lessonList) {
    controller.updateScreenState(StateManager::currentScreen.value_or(QString()), name);
    page.setScale(UiManager::scale);
    page.addChild(textbook::background());

    std::vector<std::unique_ptr<display::Sprite>> left, right;
    auto back = textbook::backArea();
    // The listener takes a plain pointer to the area before ownership moves into the header's
    // list; the move leaves the sprite itself where it is.
    back->addEventListener(display::Sprite::TOUCH, page,
                           [backTo, area = back.get()](const display::TouchEvent& touch) {
                               if (!UiManager::isClick(*area, touch))
                                   return;
                               ScreenManager::isBack = true;
                               ScreenManager::gotoScreen(backTo);
                           });
    left.push_back(std::move(back));
    right.push_back(
        makeCourseSyncButton(lessonList, courseSyncMarked(lessonList),
                             [&controller](display::Sprite& holder) { controller.synchronize(holder); }));
    page.addChild(
        textbook::greenHeader(StateManager::unitName.value_or(QString()), std::move(left), std::move(right)));
}

std::vector<CourseItem*> CourseScreen::items() const {
    return childrenOf<CourseItem>(container_);
}

void CourseScreen::initialize() {
    openCoursePage(*this, controller_, NAME, QStringLiteral("UnitScreen"), true);
    container_ = addChild(textbook::list(LIST_Y, 810 + UiManager::offetHeight));
    const auto lessons =
        CourseData::getCourseList(StateManager::curriculumId, StateManager::bookId, StateManager::unitId);
    for (size_t i = 0; i < lessons.size(); ++i)
        container_->addChild(std::make_unique<CourseItem>(lessons[i]))
            ->setPosition(CARD_X, double(i) * CARD_STEP);
    // The invisible strip extends the content past the last card: three cards end at 280, the
    // strip runs from 300 to 320, so 40 stays free below them. An empty list gets none.
    if (!lessons.empty()) {
        auto strip = std::make_unique<display::Sprite>();
        strip->setSize(UiManager::WIDTH, STRIP);
        strip->setY(double(lessons.size()) * CARD_STEP);
        container_->addChild(std::move(strip));
    }
    container_->addEventListener(display::Sprite::TOUCH, *this,
                                 [this](const display::TouchEvent& touch) { onTouch(touch); });
    UiManager::hideMenu();
    textbook::closeNavigatorOverlay();
}

void CourseScreen::onTouch(const display::TouchEvent& touch) {
    // A touch that only halted a moving list must not open a lesson.
    if (!UiManager::isClick(*container_, touch) || touch.stoppedScroll)
        return;
    CourseItem* item = itemOf<CourseItem>(touch.target);
    if (!item)
        return;
    const Lesson& lesson = item->data();
    // This compares with the lesson that was current until now, so it has to come before the
    // update below. Tapping the same lesson again keeps its practice state.
    if (StateManager::courseId != lesson.id)
        StateManager::cleanPracticeState();
    controller_.updateStudyState(-1, -1, {}, -1, {}, lesson.id, lesson.name, lesson.page);
    ScreenManager::gotoScreen(QStringLiteral("practiceScreen"));
}

void CourseScreen::leftStage() {
    controller_.dispose();
    if (container_)
        container_->removeChildren();
}

} // namespace oralnest
