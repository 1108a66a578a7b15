#pragma once

#include "base/event_dispatcher.h"

#include <QString>

namespace oralnest {

/// The workbook side's bus: screen updates and back events, exercise events and the school lists' highlight.
///
/// The names are plain strings; the data type of an event is fixed where that data type lives, e.g.
/// `EventType<QuestionVO>{UnitMessage::END_RECORD}` beside the question record.
class UnitMessage {
public:
    static inline const QString END_RECORD = "END_RECORD";
    static inline const QString RECORD_RESULT = "RECORD_RESULT";
    static inline const QString SELECT_IMG = "SELECT_IMG";
    static inline const QString SELECT_7 = "SELECT_7";
    static inline const QString CHECK_PAPERS = "CHECK_PAPERS";
    static inline const QString CHANGE_PATY_CHILD = "CHANGE_PATY_CHILD";
    static inline const QString PATY_SCORE = "PATY_SCORE";
    static inline const QString BIG_GLASS = "BIG_GLASS";
    static inline const QString T_SOUND = "T_SOUND";
    static inline const QString INIT_WORLD = "INIT_WORLD";
    static inline const QString PROVINCE = "PROVINCE";
    static inline const QString DISPOSE_BITMAPDATA = "DISPOSE_BITMAPDATA";
    static inline const QString INIT_DATA = "INIT_DATA";

    static inline const EventType<> T_SOUND_EVENT{T_SOUND};
    static inline const EventType<> CHANGE_PATY_CHILD_EVENT{CHANGE_PATY_CHILD};
    static inline const EventType<int> PROVINCE_EVENT{PROVINCE};
    static inline const EventType<> DISPOSE_BITMAPDATA_EVENT{DISPOSE_BITMAPDATA};

    static EventDispatcher& dispatch();

    /// Tells the screen whose id is `screenName` that the transition to it has completed.
    static void changeScreen(const QString& screenName) { dispatch().dispatchEvent(screenEvent(screenName)); }
    /// The event of that name, to which a screen subscribes before it is shown.
    static EventType<> screenEvent(const QString& screenName) { return {screenName}; }

    /// `previousScreen` followed by "back".
    static void back(const QString& previousScreen) {
        dispatch().dispatchEvent(EventType<>{previousScreen + "back"});
    }
    /// Stops the sound of every exercise screen.
    static void disTerminatorSound() { dispatch().dispatchEvent(T_SOUND_EVENT); }
    static void changePatyChild() { dispatch().dispatchEvent(CHANGE_PATY_CHILD_EVENT); }
    static void province(int id) { dispatch().dispatchEvent(PROVINCE_EVENT, id); }
    static void disposeBitmapData() { dispatch().dispatchEvent(DISPOSE_BITMAPDATA_EVENT); }

    /// Sends an event whose data type is defined by a higher layer.
    template <class Data>
    static void send(const QString& type, const Data& data) {
        dispatch().dispatchEvent(EventType<Data>{type}, data);
    }

    UnitMessage() = delete;
};

} // namespace oralnest
