/*
 * Switches the record button between its recording, evaluating and idle looks; showRecord ends
 * both the ring and the animation and gives the gate back.
 */
#include "workbook/record_item.h"

#include "platform/display/image.h"
#include "shell/animation_manager.h"
#include "shell/evaluating_animation.h"
#include "shell/progress_ring.h"
#include "shell/texture_manager.h"

namespace oralnest::workbook {

RecordItem::RecordItem() : AudioItem(ID, TextureManager::RECORD, TextureManager::FINISH) {
    audit_ = make<AuditAnimation>();
}

void RecordItem::showRecordFinish() {
    showActive();
    showProAnimation(true, true);
}

void RecordItem::audit() {
    // Drawn over the whole button, whatever side the page gave it.
    static const double frameWidth = AnimationManager::getImage(AnimationManager::auditFrame(0))->width();
    // A frame 140 wide on a button 70 wide gives scale 0.5. The width is read once, and a zero
    // width leaves the scale alone instead of dividing by it.
    if (frameWidth > 0)
        audit_->setScale(width() / frameWidth);
    audit_->play();
}

void RecordItem::showRecord() {
    showIdle();
    showProAnimation(false, true);
    audit_->stop();
    giveGateBack();
}

void RecordItem::destory() {
    audit_->destory();
    AudioItem::destory();
}

} // namespace oralnest::workbook
