/*
 * Registers Recorder methods and lambdas on an EventDispatcher, dispatches numbers and compares
 * what each owner heard. The later tests change the listeners, and even destroy the dispatcher,
 * from inside a running handler.
 */
#include "base/event_dispatcher.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

const EventType<int> NUMBER{"number"};

struct Recorder : Owner {
    void hear(int value) { heard.push_back(value); }
    void hearNegated(int value) { heard.push_back(-value); }
    std::vector<int> heard;
};

TEST(EventDispatcher, KeepsAMethodOnceAndRemovesOnlyThatMethod) {
    EventDispatcher bus;
    Recorder recorder;
    bus.addEventListener(NUMBER, &recorder, &Recorder::hear);
    bus.addEventListener(NUMBER, &recorder, &Recorder::hearNegated);
    // The repeated add is ignored, so the first dispatch gives 1, -1 and not a second 1.
    bus.addEventListener(NUMBER, &recorder, &Recorder::hear);
    bus.dispatchEvent(NUMBER, 1);
    bus.removeEventListener(NUMBER, &recorder, &Recorder::hear);
    bus.dispatchEvent(NUMBER, 2);
    EXPECT_THAT(recorder.heard, ElementsAre(1, -1, -2));

    bus.removeEventListener(NUMBER, recorder);
    EXPECT_FALSE(bus.hasEventListener(NUMBER));
}

TEST(EventDispatcher, ChangesDuringADispatchCountFromTheNextOne) {
    EventDispatcher bus;
    Recorder removed, added;
    // Registered first, this handler runs before the others. The listener it removes still hears
    // the 1 being dispatched, and the one it adds starts with the 2.
    bus.addEventListenerOnce(NUMBER, Owner::app(), [&] {
        bus.removeEventListener(NUMBER, removed);
        bus.addEventListener(NUMBER, &added, &Recorder::hear);
    });
    bus.addEventListener(NUMBER, &removed, &Recorder::hear);
    bus.dispatchEvent(NUMBER, 1);
    bus.dispatchEvent(NUMBER, 2);
    EXPECT_THAT(removed.heard, ElementsAre(1));
    EXPECT_THAT(added.heard, ElementsAre(2));
}

TEST(EventDispatcher, NeverCallsAHandlerWhoseOwnerDiedEvenDuringTheDispatch) {
    auto bus = std::make_unique<EventDispatcher>();
    auto doomed = std::make_unique<Owner>();
    Recorder survivor;
    bus->addEventListener(NUMBER, Owner::app(), [&] {
        // Destroys the owner of the next handler and then the dispatcher itself. Unlike a removed
        // listener, one with a dead owner is skipped at once, while the survivor must still hear
        // the 1 although the bus is gone.
        doomed.reset();
        bus.reset();
    });
    bus->addEventListener(NUMBER, *doomed, [] { FAIL(); });
    bus->addEventListener(NUMBER, &survivor, &Recorder::hear);
    bus->dispatchEvent(NUMBER, 1);
    EXPECT_THAT(survivor.heard, ElementsAre(1));
}

} // namespace
} // namespace oralnest
