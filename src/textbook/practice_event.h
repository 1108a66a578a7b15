#pragma once

#include "base/event_dispatcher.h"

namespace oralnest {

/// What a sentence card reports: its place in the list, the sentence's id and, for a recording, its score.
struct PracticeEventData {
    int idx = -1;
    int id = 0;
    int score = 0;
};

/// The events between the sentence cards, the practice screen and its footer, on `Messager`.
struct PracticeEvent {
    /// A tap starts one of a card's buttons.
    static inline const EventType<PracticeEventData> ITEM_CHANGE{"itemChange"};
    /// A card's model recording has played to its end.
    static inline const EventType<PracticeEventData> ORIGINAL_SOUND_COMPLETE{"originalSoundComplete"};
    /// A card's recording has its final result.
    static inline const EventType<PracticeEventData> RECORD_COMPLETE{"recordComplete"};
    static inline const EventType<> PLAY_ALL{"playAll"};
    static inline const EventType<> PAUSE_ALL{"pauseAll"};
    /// Play-all has passed the last card.
    static inline const EventType<> PLAY_All_COMPLETE{"playAllComplete"};
};

} // namespace oralnest
