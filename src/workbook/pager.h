#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"
#include "content/workbook_model.h"
#include "platform/display/touch.h"

#include <functional>

namespace oralnest::display {
class ScrollContainer;
class Sprite;
} // namespace oralnest::display

namespace oralnest::workbook {

/// What a page of an exercise screen hands the pager: the question it shows (null for none).
using PageQuestion = std::function<QuestionPtr(int index)>;

/// The pager of every exercise screen: turns the pages of the screen's strip (its scroll container, pages
/// side by side at x = index x page width) on a swipe or on "下一题", and past the last page or before the
/// first moves on to the next or previous exercise of the part, or after the part's last exercise to the
/// unit result. Everything it decides goes through `UnitInfo`; the screen only builds the pages.
///
/// Order of effects on a forward turn within the exercise: "change", then "CHECK_PAPERS" with the page left.
/// Past the last page: "CHECK_PAPERS", "T_SOUND", "CHANGE_PATY_CHILD" (when another exercise follows), then
/// the navigation. A backward turn sends no "CHECK_PAPERS".
class UnitScrolling : public EventDispatcher {
public:
    static constexpr double PAGE_WIDTH = 640;
    /// A turn within the exercise: the new page index. Never sent by `channel`, `clean` or `setCurrentIndex`.
    static inline const EventType<int> CHANGE{"change"};
    /// On `UnitMessage`: the question of the page being left forward, for the types graded on page turns.
    static inline const EventType<QuestionPtr> CHECK_PAPERS{"CHECK_PAPERS"};

    /// `question` gives the question of page `index` (the screen's pages); `pageCount` how many pages there
    /// are now.
    UnitScrolling(display::ScrollContainer& strip, std::function<int()> pageCount, PageQuestion question);

    /// Positions the pager as the screen builds, by `UnitInfo::wherePaty`: "GO" at page 0, "BACK" at
    /// `lastIndex`, "RESULT" at `UnitInfo::backOrder`, kept within 0 to `lastIndex`.
    void channel(int lastIndex);
    /// Page 0, the strip set there at once and emptied.
    void clean();
    /// The next page; past the last one, the next exercise or the unit result.
    void scorll_L();
    /// The previous page; before the first one, the previous exercise.
    void scorll_R();

    int currentIndex() const { return index_; }
    /// Moves to a page without telling anyone.
    void setCurrentIndex(int index);

    /// The next and previous exercise steps, open for the screens that page by other means.
    static void autoNext();
    static void autoUp();

private:
    void onTouch(const display::TouchEvent& touch);
    void scrollTo(int index, Millis duration);
    int lastIndex() const { return std::max(0, pageCount_() - 1); }

    display::ScrollContainer& strip_;
    std::function<int()> pageCount_;
    PageQuestion question_;
    int index_ = 0;
    bool dragged_ = false;
    Owner listening_;
};

/// Opens `exercise` on the screen that its type names, as the part list, the pager and the unit result do:
/// `UnitInfo` names it (part, type, record, name), the screen gets it through `LibraryData`, and the
/// navigator changes screen. `UnitInfo::wherePaty` is the caller's.
void openExercise(const std::shared_ptr<const PatyVO>& exercise);

} // namespace oralnest::workbook
