#pragma once

#include "shell/screen_manager.h"

#include <vector>

namespace oralnest {

/// Every screen of the app: the one place that knows them all.
struct AppScreens {
    /// The shared screens, in the order in which the registry makes them.
    static std::vector<const ScreenClass*> sharedOrder();
    /// Every id, in the order of registration.
    static std::vector<ScreenRegistration> registrations();
    /// The class registered under an id; null for an id that is not registered.
    static const ScreenClass* classOf(const QString& id);
    /// The class of a shared screen, which requests for it name; null for a screen made for each showing.
    static const ScreenClass* sharedClassOf(const QString& id);
    /// Tells the shell the classes that its own rules lead to.
    static void handDown();
};

} // namespace oralnest
