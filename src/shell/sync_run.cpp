#include "shell/sync_run.h"

#include "base/action.h"
#include "base/background.h"
#include "base/log.h"
#include "base/messager.h"
#include "records/state_manager.h"
#include "remote/amf_rows.h"
#include "remote/service_manager.h"
#include "shell/popup_manager.h"

#include <numbers>
#include <vector>

namespace oralnest {
namespace {

/// The runs under way, and those that ended, until the event loop lets them go.
std::vector<std::unique_ptr<SynchronizeRun>>& runs() {
    static std::vector<std::unique_ptr<SynchronizeRun>> all;
    return all;
}

bool succeeded(const ServiceEvent& event) {
    return event.data.isObject() && event.data["err_no"].toInt(-1) == 0;
}

/// The first reply's results must be a record of lists: anything else cannot be merged, and stamping the
/// rows after it would skip the server's changes for good.
bool readableChanges(const AmfValue& results) {
    return results.isObject();
}

ServerChanges changesOf(const AmfValue& results) {
    ServerChanges changes;
    for (size_t i = 0; i < logTables().size(); ++i)
        changes.tables[i] = AmfRows::toRows(results[logTables()[i].replyList]);
    if (results["student"].isObject())
        changes.student = AmfRows::toRow(results["student"]);
    changes.remarks = AmfRows::toRows(results["remarks"]);
    return changes;
}

AmfValue uploadOf(const LogRows& rows) {
    AmfObject upload;
    for (size_t i = 0; i < logTables().size(); ++i)
        upload.set(logTables()[i].uploadList, AmfRows::toAmf(rows[i]));
    return upload;
}

} // namespace

void SynchronizeRun::start(display::Sprite& syncSprite) {
    if (running())
        return;
    runs().push_back(std::make_unique<SynchronizeRun>(Key(), syncSprite));
    runs().back()->begin();
}

bool SynchronizeRun::running() {
    return std::ranges::any_of(runs(), [](const auto& run) { return !run->ended_; });
}

SynchronizeRun::SynchronizeRun(Key, display::Sprite& syncSprite)
    : sprite_(&syncSprite), pupil_(StateManager::studentId) {}

SynchronizeRun::~SynchronizeRun() = default;

void SynchronizeRun::begin() {
    sprite_->setTouchable(false);
    turning_.repeat(TURN_INTERVAL, [this] {
        if (display::Sprite* sprite = sprite_.get())
            sprite->setRotation(sprite->rotation() + TURN_STEP * 180 / std::numbers::pi);
    });
    ServiceManager::synchronize(pupil_, StateManager::syncTime);
    PopupManager::showLoadingPopup();
    timeout_.once(REPLY_TIMEOUT, [this] { timedOut(false); });
    Messager::getInstance().addEventListenerOnce(ServiceEvent::SYNCHRONIZE_COMPLETE, reply_,
                                                 [this](const ServiceEvent& event) { onFirstReply(event); });
}

void SynchronizeRun::onFirstReply(const ServiceEvent& event) {
    reply_.cancelAll();
    timeout_.stop();
    const AmfValue& results = event.data["results"];
    if (!succeeded(event) || !readableChanges(results))
        return fail(false);
    try {
        const ServerChanges changes = changesOf(results);
        upload_ = MergeStore::mergeIn(changes);
        remarks_ = changes.remarks;
    } catch (const ActionError& error) {
        warn(QStringLiteral("the merge of the learning records failed: %1").arg(error.what()));
        return fail(false);
    }
    delay_.once(UPLOAD_DELAY, [this] { sendUpload(); });
}

void SynchronizeRun::sendUpload() {
    ServiceManager::synchronizeUp(pupil_, uploadOf(upload_));
    timeout_.once(REPLY_TIMEOUT, [this] { timedOut(true); });
    Messager::getInstance().addEventListenerOnce(ServiceEvent::SYNCHRONIZE_UP_COMPLETE, reply_,
                                                 [this](const ServiceEvent& event) { onUploadReply(event); });
}

void SynchronizeRun::onUploadReply(const ServiceEvent& event) {
    reply_.cancelAll();
    timeout_.stop();
    const qint64 syncTime = event.data["results"]["syncTime"].toInt(0);
    // Without the server's time the rows cannot be stamped: they go up again next time.
    if (!succeeded(event) || syncTime <= 0)
        return fail(true);
    try {
        MergeStore::stamp(upload_, syncTime, remarks_);
    } catch (const ActionError& error) {
        warn(QStringLiteral("the stamping of the learning records failed: %1").arg(error.what()));
        return fail(true);
    }
    turning_.stop();
    PopupManager::hideLoadingPopup();
    PopupManager::showSynchronizeSuccessPopup();
    SyncFlags::isSynchronize = true;
    SyncFlags::syncState = false;
    end();
    Messager::getInstance().dispatchEvent(ServiceEvent::SYNC, ServiceEvent{ServiceEvent::SYNC.name, {}});
}

void SynchronizeRun::fail(bool recordsWaiting) {
    finishUnsynchronised(PopupManager::showSynchronizeFailurePopup, recordsWaiting);
}

void SynchronizeRun::timedOut(bool recordsWaiting) {
    finishUnsynchronised(PopupManager::showSynchronizeOutTimePopup, recordsWaiting);
}

void SynchronizeRun::finishUnsynchronised(void (*popup)(), bool recordsWaiting) {
    reply_.cancelAll();
    turning_.stop();
    PopupManager::hideLoadingPopup();
    popup();
    if (recordsWaiting) {
        SyncFlags::isSynchronize = false;
        SyncFlags::syncState = true;
    }
    end();
}

void SynchronizeRun::end() {
    turning_.stop();
    timeout_.stop();
    delay_.stop();
    reply_.cancelAll();
    if (display::Sprite* sprite = sprite_.get()) {
        sprite->setRotation(0);
        sprite->setTouchable(true);
    }
    ended_ = true;
    // Let go of the run once the current action is over: it may be running inside one of its own handlers.
    post(Owner::app(),
         [this] { std::erase_if(runs(), [this](const auto& run) { return run.get() == this; }); });
}

} // namespace oralnest
