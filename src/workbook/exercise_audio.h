#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"
#include "content/workbook_model.h"

namespace oralnest::workbook {

/// The model audio of an exercise screen: plays a question's MP3 from the open unit's folder through the
/// speech extension, and tells when it ends (after the file's length). A missing or empty file shows the
/// toast "没有音频".
class ModelAudio : public EventDispatcher {
public:
    /// The audio's length in milliseconds, as it starts.
    static inline const EventType<int> SOUND_LENGTH{"SOUND_LENGTH"};
    static inline const EventType<> SOUND_END{"SOUND_END"};

    /// Starts the file from its beginning, stopping what plays; false when there is nothing to play.
    bool play(const QString& mp3);
    void stopSound();
    bool playing() const { return playing_; }
    /// The file last started, "" once stopped.
    const QString& started() const { return started_; }

    /// The local path of a file of the open unit's folder, or "" for a name that leads out of it.
    static QString pathOf(const QString& name);

private:
    bool playing_ = false;
    QString started_;
    Owner ending_;
};

} // namespace oralnest::workbook
