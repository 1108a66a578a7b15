#pragma once

#include "base/clock.h"
#include "base/owner.h"
#include "platform/display/sprite.h"
#include "records/merge_store.h"
#include "remote/service_event.h"

#include <memory>

namespace oralnest {

/// One two-way synchronisation of the learning records, from the tap on a sync button to its end: the first
/// call, the merge, the upload 5 s later and the stamping. It owns its timers and subscriptions and keeps
/// itself alive until it ends, however early the screen that started it goes; it holds the sync button
/// weakly, so a button that has gone is simply no longer turned.
class SynchronizeRun : public Owner {
public:
    static constexpr Millis TURN_INTERVAL = 42ms;
    /// Radians the button turns at each step.
    static constexpr double TURN_STEP = 0.33;
    /// The longest wait for each of the two replies.
    static constexpr Millis REPLY_TIMEOUT = 30s;
    /// The pause between the merge and the upload.
    static constexpr Millis UPLOAD_DELAY = 5s;

    /// Starts a run that turns `syncSprite`, unless one is under way.
    static void start(display::Sprite& syncSprite);
    /// Whether a run is under way.
    static bool running();

    /// Only `start` makes runs.
    class Key {
        friend class SynchronizeRun;
        Key() = default;
    };
    SynchronizeRun(Key, display::Sprite& syncSprite);
    ~SynchronizeRun();

private:
    void begin();
    void onFirstReply(const ServiceEvent& event);
    void sendUpload();
    void onUploadReply(const ServiceEvent& event);
    /// The pupil sees a failure; after a failed upload the records still wait to be sent.
    void fail(bool recordsWaiting);
    void timedOut(bool recordsWaiting);
    /// Ends a run that sent nothing for good: `popup` tells the pupil why.
    void finishUnsynchronised(void (*popup)(), bool recordsWaiting);
    /// Stops the turning, puts the button back upright and touchable, and lets the run go.
    void end();

    Weak<display::Sprite> sprite_;
    int pupil_;
    Timer turning_;
    Timer timeout_;
    Timer delay_;
    /// The subscription to the reply awaited now.
    Owner reply_;
    LogRows upload_;
    Rows remarks_;
    bool ended_ = false;
};

} // namespace oralnest
