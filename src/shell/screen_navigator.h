#pragma once

#include "base/clock.h"
#include "shell/logic_manager.h"

#include <QStringList>

#include <map>
#include <variant>

namespace oralnest {

/// Shows one registered screen at a time and slides between them, as a stack: towards a screen that is not
/// on the stack the new one comes in from the right, back to one on it from the left.
class ScreenNavigator : public display::Sprite {
public:
    static inline const EventType<> TRANSITION_COMPLETE{"transitionComplete"};
    static constexpr Millis DURATION = 300ms;

    ScreenNavigator(LogicManager& logic, double width);
    ~ScreenNavigator() override;

    /// A screen made anew from its class for each showing and destroyed when another replaces it.
    void addScreen(const QString& id, const ScreenClass& screenClass);
    /// A shared screen of the registry, kept between showings.
    void addScreen(const QString& id, Screen& shared);
    bool hasScreen(const QString& id) const { return screens_.contains(id); }

    /// Shows the screen of `id`; the one that is shown already stays, with no transition. Throws for an id
    /// that was never registered.
    void showScreen(const QString& id);
    const QString& activeScreenID() const { return activeId_; }
    Screen* activeScreen() const { return active_; }
    bool transitioning() const { return leaving_ != nullptr; }

private:
    void place(Screen* incoming, bool backwards);
    void finish();
    void release(Screen* screen);

    LogicManager& logic_;
    double width_;
    std::map<QString, std::variant<const ScreenClass*, Screen*>> screens_;
    QStringList stack_;
    QString activeId_;
    Screen* active_ = nullptr;
    Screen* leaving_ = nullptr;
};

} // namespace oralnest
