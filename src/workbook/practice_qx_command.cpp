/*
 * Gets a workbook unit onto the disk in two steps: the proxy asks the service for package
 * addresses, and the command then fetches and unpacks the one it is handed. `call` stores the unit
 * id that the next `download` puts on its transfer, so the two must run in that order. A transfer
 * keeps its own id and popup, and its end is reported through `finished`. The static helpers work
 * out a unit's folder, URL and request object from the row alone.
 */
#include "workbook/practice_qx_command.h"

#include "base/log.h"
#include "content/unit_reader.h"
#include "download/package.h"
#include "records/data_manager.h"

#include <QJsonArray>

namespace oralnest::workbook {

void PracticeQXProxy::send(const QJsonObject& obj, const QString& funcname) {
    Q_UNUSED(funcname)
    call(
        SeverInterfaceName::DOWNLOAD,
        [this](const DVConnectVO& vo) {
            const std::optional<CoreVO> reply = accept(vo);
            // The failure of an earlier call is dropped here; only that of the latest call goes
            // on, with an empty list.
            if (!reply && !answersLatest(vo))
                return;
            // A failed or unreadable answer announces no address, so that the download popup can close.
            std::vector<PracticeQXVO> addresses;
            // Qt turns a value of the wrong type into an empty array, object or string, so a
            // malformed entry adds nothing.
            if (reply)
                for (const QJsonValue& entry : reply->return_message.toArray())
                    if (const QString url = entry.toObject().value("url").toString(); !url.isEmpty())
                        addresses.push_back({.url = url});
            announce(std::move(addresses));
        },
        obj);
}

// Held by pointer, because the package's callbacks keep its address while the vector grows and
// shrinks.
struct PracticeQXCommand::Transfer {
    int unitId = 0;
    Weak<Popup> popup;
    bool done = false;
    std::unique_ptr<PackageDownload> package;
};

PracticeQXCommand::PracticeQXCommand() = default;
PracticeQXCommand::~PracticeQXCommand() = default;

void PracticeQXCommand::call(const QJsonObject& obj, const QString& funcname) {
    callUnit_ = obj.value("id").toInt();
    CommandBase::call(obj, funcname);
}

void PracticeQXCommand::download(const QString& url) {
    // A transfer that a newer download of its unit superseded ends without a report.
    std::erase_if(transfers_,
                  [](const std::unique_ptr<Transfer>& each) { return each->done || !each->package->busy(); });
    auto transfer = std::make_unique<Transfer>();
    Transfer* made = transfer.get();
    // Copied now, since a later `call` may change the id and the popup while this package is still
    // loading.
    made->unitId = callUnit_;
    made->popup = popup;
    made->package = std::make_unique<PackageDownload>(
        [made](int percent) {
            if (Popup* shown = made->popup.get(); shown && shown->kind() == Popup::PROGRESS)
                shown->updateProgress(percent);
        },
        [this, made](bool unpacked) { finished(*made, unpacked); }, &UnitReader::missing);
    // The list owns the transfer before it starts, so a callback during `start` already finds it
    // in place.
    transfers_.push_back(std::move(transfer));
    made->package->start(url, DataManager::getResourcePractice());
}

// Only marks the transfer as done: erasing it here would destroy the package whose callback is
// running, so the next `download` sweeps it.
void PracticeQXCommand::finished(Transfer& transfer, bool unpacked) {
    transfer.done = true;
    if (Popup* shown = transfer.popup.get())
        PopupManager::close(*shown);
    if (!unpacked) {
        PopupManager::showFailedDownloadPopup();
        return;
    }
    dispatchEvent(FILE_COMPLETE, transfer.unitId);
}

void PracticeQXCommand::failed() {
    if (Popup* shown = popup.get())
        PopupManager::close(*shown);
    PopupManager::showDowloadFailurePopup();
}

// A package that is past its transfer is left alone and can still report through `finished`.
void PracticeQXCommand::stopDownload() {
    for (const std::unique_ptr<Transfer>& transfer : transfers_)
        if (!transfer->done && transfer->package->transferring()) {
            transfer->package->stop();
            transfer->done = true;
        }
}

QString PracticeQXCommand::unitFolder(const PracticeQXVO& vo) {
    return DataManager::getResourcePractice().filePath(unitFolderName(vo.curriculumId, vo.bookId, vo.id));
}

QString PracticeQXCommand::unitUrl(const PracticeQXVO& vo) {
    return QUrl::fromLocalFile(unitFolder(vo)).toString(QUrl::FullyEncoded) + "/";
}

bool PracticeQXCommand::isDownload(const PracticeQXVO& vo) {
    const QString folder = unitFolder(vo);
    debug(folder);
    // A folder without its map, left by an earlier version, is no unit: downloading it again mends it.
    return QFileInfo(folder + "/map.xml").isFile();
}

// An unset name is sent as JSON null, not as an empty string.
QJsonObject PracticeQXCommand::toObject(const PracticeQXVO& vo) {
    return {{"id", vo.id},
            {"bookId", vo.bookId},
            {"name", vo.name ? QJsonValue(*vo.name) : QJsonValue()},
            {"isEmbed", vo.isEmbed},
            {"createTime", 0},
            {"url", QJsonValue()},
            {"curriculumId", vo.curriculumId},
            {"isLogin", false},
            {"allName", vo.allName ? QJsonValue(*vo.allName) : QJsonValue()}};
}

} // namespace oralnest::workbook
