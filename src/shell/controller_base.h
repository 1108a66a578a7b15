#pragma once

#include "base/owner.h"
#include "platform/display/sprite.h"
#include "records/state_manager.h"

#include <QString>

namespace oralnest {

/// The base of every controller: the setters of the study and screen state, the `dispose` hook, the flag of
/// the last synchronisation's outcome, and the two-way synchronisation of the learning records.
class ControllerBase : public Owner {
public:
    /// Whether the last synchronisation succeeded; with the practice records' pending flag and the pupil
    /// row's `isSync` it chooses the sync buttons' red circle.
    static inline bool& isSynchronize = SyncFlags::isSynchronize;

    ControllerBase() = default;
    virtual ~ControllerBase() = default;

    /// Stores each id above -1 and each non-empty text in the state field of its name; the others keep their
    /// value.
    void updateStudyState(int curriculumId = -1, int bookId = -1, const QString& bookName = {},
                          int unitId = -1, const QString& unitName = {}, int courseId = -1,
                          const QString& courseName = {}, const QString& coursePage = {},
                          int sentenceId = -1);
    /// When the two differ, stores each non-empty one as the previous and the current screen.
    void updateScreenState(const QString& previousScreen = {}, const QString& currentScreen = {});

    /// Releases what a subclass holds; nothing in the base.
    virtual void dispose() {}

    /// Starts a synchronisation of the learning records, turning `syncSprite` (the sync button) while it
    /// runs. Without a network connection it shows the network popup, without a logged-in pupil the login
    /// popup. The run outlives this controller and its screen; a tap while one runs does nothing.
    void synchronize(display::Sprite& syncSprite);
};

} // namespace oralnest
