/*
 * Turns a press of the hardware back key into a navigation step. press() takes a snapshot of the
 * navigator's place, lets backKeyStep choose, and then either counts towards leaving the app or
 * runs the screen's hook and opens the target screen. It does nothing until startBack() has armed
 * it.
 */
#include "shell/android_back_key.h"

#include "base/unit_message.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"

namespace oralnest {

AndroidBackKey& AndroidBackKey::instance() {
    static AndroidBackKey key;
    return key;
}

void AndroidBackKey::startBack(Millis interTime) {
    window_ = interTime;
    armed_ = true;
}

void AndroidBackKey::destory() {
    armed_ = false;
    presses_.reset();
}

void AndroidBackKey::press() {
    if (!armed_)
        return;
    // PAGE_CUR is tested before it is dereferenced, so having no current screen counts as not
    // being on an exercise.
    const NavigationPlace place{ScreenManager::PAGE_CUR, ScreenManager::PAGE_UP,
                                ScreenManager::PAGE_CUR &&
                                    ScreenManager::screenObj.contains(*ScreenManager::PAGE_CUR)};
    const BackStep step = backKeyStep(place, KnownScreens::gradeScreenIsBack);
    if (step == BackStep::Exit) {
        ScreenManager::isBack = false;
        if (presses_.press(Clock::elapsed(), window_) == ExitPresses::Outcome::Exit) {
            UnitMessage::disTerminatorSound();
            if (exitApp)
                exitApp();
        } else if (showHint) {
            showHint(EXIT_HINT);
        }
        return;
    }
    // A press elsewhere breaks the pair: root, other screen, root shows the hint again.
    presses_.reset();
    if (step == BackStep::Nothing)
        return;
    // Set ahead of the hook and the screen change, so both already see a step back.
    ScreenManager::isBack = true;
    runPreBack();
    UnitMessage::disTerminatorSound();
    if (step == BackStep::ToSchoolChoice)
        ScreenManager::gotoScreen("SchoolMainScreen", KnownScreens::SchoolMainScreen);
    else if (step == BackStep::ToPartList)
        ScreenManager::gotoScreen("PracticePartyScreen");
    else
        ScreenManager::gotoScreen(*ScreenManager::PAGE_UP, ScreenManager::classObj[*ScreenManager::PAGE_UP]);
}

void AndroidBackKey::setPreBack(const Owner& owner, std::function<void()> hook) {
    preBack_ = PreBack{owner.lifetime(), std::move(hook)};
}

void AndroidBackKey::clearPreBack(const Owner& owner) {
    // The owner check keeps a departing screen from removing the hook that its successor has set.
    if (preBack_ && preBack_->owner == owner.lifetime())
        preBack_.reset();
}

void AndroidBackKey::runPreBack() {
    if (!preBack_)
        return;
    if (!preBack_->owner.alive()) {
        preBack_.reset();
        return;
    }
    // A copy: the hook may replace or clear itself.
    const std::function<void()> hook = preBack_->hook;
    if (hook)
        hook();
}

} // namespace oralnest
