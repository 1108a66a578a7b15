#pragma once

#include "shell/screen.h"
#include "shell/screen_manager.h"

#include <QString>

// How the workbook's screen tests register the screens their navigator knows.
namespace oralnest::test {

/// A screen that the screens under test lead to, standing in for the real one.
template <const char* Id>
struct StandIn : Screen {
    static inline const QString NAME = QString::fromLatin1(Id);
};
template <const char* Id>
ScreenRegistration standIn() {
    return {StandIn<Id>::NAME, &screenClassOf<StandIn<Id>>(), false};
}
/// A real exercise screen, made once and reused as the app does.
template <class S>
ScreenRegistration real() {
    return {S::NAME, &screenClassOf<S>(), true};
}

} // namespace oralnest::test
