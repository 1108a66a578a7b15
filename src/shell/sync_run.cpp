#include "shell/sync_run.h"

#include "base/action.h"
#include "base/background.h"
#include "base/log.h"
#include "base/messager.h"
#include "records/state_manager.h"
#include "remote/amf_rows.h"
#include "remote/service_manager.h"
#include "shell/popup_manager.h"

#include <algorithm>
#include <numbers>
#include <optional>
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

/// The rows of a list of the first reply; a missing list counts as empty. A list that is no dense array of
/// objects cannot be read, and nothing of the reply is taken: taking the rest would move the synchronisation
/// time past the server rows never read, and skip them for good. An entry without a whole-number id pairs
/// with no row and would be stored as one of id 0, so it is skipped.
std::optional<Rows> rowsOf(const AmfValue& list, const QString& idField) {
    if (list.isNull())
        return Rows{};
    const AmfArray* array = list.array();
    if (!array || array->named.size() > 0 ||
        !std::ranges::all_of(array->items, [](const AmfValue& entry) { return entry.isObject(); }))
        return std::nullopt;
    return AmfRows::toRows(list, [&](const AmfValue& entry) { return entry[idField].toInt().has_value(); });
}

/// What the first reply's results hold, or nothing when they cannot be read whole.
std::optional<ServerChanges> changesOf(const AmfValue& results) {
    if (!results.isObject())
        return std::nullopt;
    ServerChanges changes;
    for (size_t i = 0; i < logTables().size(); ++i) {
        auto rows = rowsOf(results[logTables()[i].replyList], logTables()[i].idField);
        if (!rows)
            return std::nullopt;
        changes.tables[i] = std::move(*rows);
    }
    auto remarks = rowsOf(results["remarks"], QStringLiteral("courseId"));
    if (!remarks)
        return std::nullopt;
    changes.remarks = std::move(*remarks);
    if (results["student"].isObject())
        changes.student = AmfRows::toRow(results["student"]);
    return changes;
}

/// Whether the upload reply's time can be the server's clock in seconds. A time in milliseconds, or far
/// ahead, would be stored as the synchronisation time and asked for as the start of the next changes: the
/// server's changes until then would never come. Tablets' clocks are often wrong, by hours or days, so the
/// device's clock bounds it only loosely, to a year ahead of it or of the server's last time; and not at all
/// when it is plainly wrong, as a clock reset to its start by a flat battery is, lest the tablet never
/// synchronise.
bool plausibleSyncTime(qint64 syncTime) {
    constexpr qint64 MOST_AHEAD = 366 * 24 * 3600;
    // No clock in seconds of these years lies outside: 2020-01-01 to 2100-01-01.
    constexpr qint64 EARLIEST = 1'577'836'800;
    constexpr qint64 LATEST = 4'102'444'800;
    if (syncTime < EARLIEST || syncTime >= LATEST)
        return false;
    const qint64 device = getTimestamp();
    const qint64 known = std::max(device >= EARLIEST ? device : 0, StateManager::syncTime);
    return known == 0 || syncTime <= known + MOST_AHEAD;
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
    const std::optional<ServerChanges> changes =
        succeeded(event) ? changesOf(event.data["results"]) : std::nullopt;
    if (!changes)
        return fail(false);
    try {
        upload_ = MergeStore::mergeIn(*changes);
        remarks_ = changes->remarks;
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
    // Without a time that can be the server's the rows cannot be stamped: they go up again next time.
    if (!succeeded(event) || !plausibleSyncTime(syncTime))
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
