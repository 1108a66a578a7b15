#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace oralnest::display {

/// Shows one screen at a time out of screens registered by id, sliding the next one in: from the right for a
/// screen not yet on its stack, from the left for one that is (going back to it). Screens registered with a
/// factory are made for each showing and destroyed when replaced; screens registered as instances are kept.
/// Each change, the very first included, ends with TRANSITION_COMPLETE carrying the new screen's id.
class ScreenNavigator : public Sprite {
public:
    static inline const EventType<QString> TRANSITION_COMPLETE{"transitionComplete"};
    using Factory = std::function<std::unique_ptr<Sprite>()>;

    ScreenNavigator(double width, double height);
    ~ScreenNavigator() override;

    void addScreen(const QString& id, Factory factory);
    void addScreen(const QString& id, std::unique_ptr<Sprite> screen);
    void removeScreen(const QString& id);
    bool hasScreen(const QString& id) const { return screens_.contains(id); }
    /// The kept instance of a screen registered as one, shown or not.
    Sprite* instance(const QString& id) const;

    /// Starts the change to the screen and returns it; returns null and changes nothing when it is shown
    /// already. Throws std::out_of_range for an id that was never registered.
    Sprite* showScreen(const QString& id);
    const QString& activeScreenId() const { return activeId_; }
    Sprite* activeScreen() const { return active_; }
    bool isTransitioning() const { return leaving_ != nullptr || pendingComplete_; }
    /// Ids from the first screen shown to the active one.
    const std::vector<QString>& stack() const { return stack_; }

    Millis transitionDuration = 300ms;

private:
    struct Entry {
        Factory factory;
        std::unique_ptr<Sprite> kept;
        Sprite* shared = nullptr;
    };

    void finishTransition();
    void release(Sprite* screen, const QString& id);

    std::map<QString, Entry> screens_;
    std::vector<QString> stack_;
    QString activeId_;
    QString leavingId_;
    Sprite* active_ = nullptr;
    Sprite* leaving_ = nullptr;
    bool pendingComplete_ = false;
    Owner transition_;
};

} // namespace oralnest::display
