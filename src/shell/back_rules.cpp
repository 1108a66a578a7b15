/*
 * Decides where a back step leads, without touching the navigator. The header and the hardware key
 * have separate rules, tested in order, so an earlier match wins; ExitPresses adds the timing for
 * root screens.
 */
#include "shell/back_rules.h"

#include <QStringList>

namespace oralnest {
namespace {

bool onGradeFromElsewhere(const NavigationPlace& place) {
    // An absent `up` also differs from "SettingScreen", so it counts as elsewhere.
    return place.current == "GradeScreen" && place.up != "SettingScreen";
}

bool onRootScreen(const NavigationPlace& place, bool gradeBackSeen) {
    static const QStringList roots{"loginScreen", "SettingScreen", "PracticeQXScreen", "UnitScreen"};
    return !place.current || roots.contains(*place.current) ||
           (place.current == "SchoolMainScreen" && !gradeBackSeen);
}

} // namespace

BackStep headerBackStep(const NavigationPlace& place) {
    if (place.onExercise)
        return BackStep::AskToLeaveExercise;
    if (onGradeFromElsewhere(place))
        return BackStep::ToSchoolChoice;
    if (place.current == "SchoolMainScreen")
        return BackStep::ToSettings;
    return place.up ? BackStep::ToBackTarget : BackStep::Nothing;
}

BackStep backKeyStep(const NavigationPlace& place, bool gradeBackSeen) {
    if (onRootScreen(place, gradeBackSeen))
        return BackStep::Exit;
    // Tested before the grade rule, so GradeScreen without `up` gives Nothing here but
    // ToSchoolChoice in the header.
    if (!place.up)
        return BackStep::Nothing;
    if (onGradeFromElsewhere(place))
        return BackStep::ToSchoolChoice;
    return place.onExercise ? BackStep::ToPartList : BackStep::ToBackTarget;
}

ExitPresses::Outcome ExitPresses::press(Millis now, Millis window) {
    // With a 2000 ms window, presses at 1000 and 2500 exit; a second press at 3000 is too late and
    // becomes the new first press.
    if (++count_ == 2 && now - start_ < window)
        return Outcome::Exit;
    count_ = 1;
    start_ = now;
    return Outcome::ShowHint;
}

} // namespace oralnest
