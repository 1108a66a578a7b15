/*
 * Keeps a run of scores below 60; the equality test keeps a fourth from reopening the tip.
 */
#include "shell/record_tip.h"

#include "shell/popup_manager.h"

namespace oralnest {

void RecordTipCounter::count(int score) {
    if (score >= LOW_SCORE) {
        lowScores_ = 0;
        return;
    }
    if (++lowScores_ == LOW_SCORES_FOR_TIP)
        PopupManager::showRecordTipPopup();
}

} // namespace oralnest
