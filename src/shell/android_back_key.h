#pragma once

#include "base/owner.h"
#include "shell/back_rules.h"

#include <functional>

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

    /// Shows the native toast; ends the app. Start-up sets both.
    std::function<void(const QString& text)> showHint;
    std::function<void()> exitApp;

private:
    AndroidBackKey() = default;

    ExitPresses presses_;
    Millis window_ = 5000ms;
    bool armed_ = false;
};

} // namespace oralnest
