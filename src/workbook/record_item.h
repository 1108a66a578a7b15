#pragma once

#include "workbook/play_item.h"

namespace oralnest {
class AuditAnimation;
}

namespace oralnest::workbook {

/// Starts a recording of a question; shows the ring over the time limit and, while the engine scores, the
/// evaluating animation above everything else.
class RecordItem : public AudioItem {
public:
    static inline const QString ID = QStringLiteral("RecordItem");

    RecordItem();
    /// Recording look: the finish picture, the ring shown.
    void showRecordFinish();
    /// Starts the evaluating animation; nothing while it runs.
    void audit();
    /// Idle look: ring and animation stopped, the gate given back.
    void showRecord();
    void destory() override;

    AuditAnimation& animation() const { return *audit_; }

private:
    AuditAnimation* audit_;
};

} // namespace oralnest::workbook
