#include "app/screens.h"

#include "shell/known_screens.h"

namespace oralnest {
namespace {

// Registered in this order; a shared screen is made once and reused.
std::vector<ScreenRegistration> table() {
    return {};
}

} // namespace

std::vector<const ScreenClass*> AppScreens::sharedOrder() {
    std::vector<const ScreenClass*> order;
    for (const ScreenRegistration& registration : table())
        if (registration.shared)
            order.push_back(registration.screenClass);
    return order;
}

std::vector<ScreenRegistration> AppScreens::registrations() {
    return table();
}

const ScreenClass* AppScreens::classOf(const QString& id) {
    for (const ScreenRegistration& registration : table())
        if (registration.id == id)
            return registration.screenClass;
    return nullptr;
}

void AppScreens::handDown() {
    KnownScreens::SchoolMainScreen = classOf("SchoolMainScreen");
    KnownScreens::SettingScreen = classOf("SettingScreen");
    KnownScreens::PracticePartyScreen = classOf("PracticePartyScreen");
    KnownScreens::GradeScreen = classOf("GradeScreen");
}

} // namespace oralnest
