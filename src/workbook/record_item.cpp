#include "workbook/record_item.h"

#include "shell/texture_manager.h"
#include "workbook/evaluating.h"

namespace oralnest::workbook {

RecordItem::RecordItem() : AudioItem(ID, TextureManager::RECORD, TextureManager::FINISH) {
    audit_ = make<AuditAnimation>();
}

void RecordItem::showRecordFinish() {
    showActive();
    showProAnimation(true, true);
}

void RecordItem::audit() {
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
