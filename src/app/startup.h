#pragma once

#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/stage.h"
#include "shell/message_memory_watch.h"

#include <functional>
#include <optional>

namespace oralnest {

/// Brings the app from a cold process to its first screen: the viewport and the launch image, the start-up
/// assets, every manager in its fixed order, the first screen, and 500 ms later the launch image's exit, the
/// version check and the back key.
class StartUp : public Owner {
public:
    explicit StartUp(display::Stage& stage);
    ~StartUp();

    /// Runs when the first screen has been requested and everything stands.
    std::function<void()> onReady;

private:
    void loadAssets();
    void initialise();
    /// Ends start-up loudly when a connection that only start-up makes is missing.
    static void requireConnections();
    void openFirstScreen();
    void finishLanding();

    /// Tells the pupil what went wrong with the stored data at this start, if anything did.
    void tellAboutStoredData();

    display::Stage& stage_;
    MemoryWatch memoryWatch_;
    Timer landing_;
    /// The stored database could not be read and was kept aside.
    bool recordsUnreadable_ = false;
    /// The text of a failure of the stored data that this start could not mend.
    std::optional<QString> failure_;
};

} // namespace oralnest
