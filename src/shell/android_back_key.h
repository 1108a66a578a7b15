#pragma once

#include "base/owner.h"
#include "shell/back_rules.h"

#include <functional>
#include <optional>

namespace oralnest {

/// The hardware back key: on the root screens two presses within the window end the app, elsewhere a press
/// steps back by the navigator's history. It acts only once armed by start-up.
class AndroidBackKey : public Owner {
public:
    static inline const QString EXIT_HINT = QStringLiteral("再按一次退出程序");

    static AndroidBackKey& instance();

    /// Arms the key with a double-press window.
    void startBack(Millis interTime = 2000ms);
    void destory();
    bool armed() const { return armed_; }

    /// Runs one press of the key.
    void press();

    /// Lets the screen now current do its own part (such as a save) before a press steps back. The hook
    /// runs only while `owner` lives, and a later hook replaces it.
    void setPreBack(const Owner& owner, std::function<void()> hook);
    /// Removes the hook if `owner` set it.
    void clearPreBack(const Owner& owner);

    /// Shows the native toast; ends the app. Start-up sets both.
    std::function<void(const QString& text)> showHint;
    std::function<void()> exitApp;

private:
    AndroidBackKey() = default;

    void runPreBack();

    struct PreBack {
        Lifetime owner;
        std::function<void()> hook;
    };
    std::optional<PreBack> preBack_;
    ExitPresses presses_;
    Millis window_ = 5000ms;
    bool armed_ = false;
};

} // namespace oralnest
