#pragma once

#include "shell/screen.h"

namespace oralnest {

/// The classes of the screens that the shell's own rules lead to. Start-up sets them, since only the app
/// knows every screen.
struct KnownScreens {
    static inline const ScreenClass* SchoolMainScreen = nullptr;
    static inline const ScreenClass* SettingScreen = nullptr;
    static inline const ScreenClass* PracticePartyScreen = nullptr;
    static inline const ScreenClass* GradeScreen = nullptr;

    /// `GradeScreen.isBack`: raised once the settings list has been shown, never lowered. While it is down,
    /// the back key treats the school choice as a root screen.
    static inline bool gradeScreenIsBack = false;
    /// `UnitResultCommand.bNext`: whether the result screen's next-exercise step may run. Raised by every
    /// completed change to a workbook screen.
    static inline bool resultNextAllowed = true;
};

} // namespace oralnest
