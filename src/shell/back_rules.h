#pragma once

#include "base/clock.h"

#include <QString>

#include <optional>

namespace oralnest {

/// Where the navigator stands when a back step is asked for.
struct NavigationPlace {
    std::optional<QString> current;
    std::optional<QString> up;
    /// The current screen is an exercise or the unit result.
    bool onExercise = false;
};

enum class BackStep {
    AskToLeaveExercise, ///< the leave-exercise question, then the part list
    ToSchoolChoice,     ///< "SchoolMainScreen" with its class
    ToSettings,         ///< "SettingScreen" with its class
    ToPartList,         ///< "PracticePartyScreen" without a class and without asking
    ToBackTarget,       ///< the back target with the class recorded for it
    Exit,               ///< a press on a root screen: the hint, or the end of the app
    Nothing,
};

/// The header's back area.
BackStep headerBackStep(const NavigationPlace& place);

/// The hardware back key; `gradeBackSeen` is `GradeScreen.isBack` (the settings list has been opened).
BackStep backKeyStep(const NavigationPlace& place, bool gradeBackSeen);

/// Counts the back key's presses on root screens: two within the window end the app.
class ExitPresses {
public:
    enum class Outcome { ShowHint, Exit };

    Outcome press(Millis now, Millis window);
    /// A press elsewhere starts the count again.
    void reset() { count_ = 0; }

private:
    int count_ = 0;
    Millis start_{0};
};

} // namespace oralnest
