#pragma once

#include "content/workbook_model.h"
#include "remote/proxy_base.h"
#include "shell/popup_manager.h"

#include <memory>
#include <vector>

namespace oralnest {
class PackageDownload;
}

namespace oralnest::workbook {

/// Asks the JSON service for a workbook unit's package addresses (command "download"). The answer to the
/// latest call reaches the screen as "RECEIVE_DATA" with one `PracticeQXVO` per address, each with only `url`
/// set: none when the call failed.
class PracticeQXProxy : public ProxyBase {
public:
    void send(const QJsonObject& obj, const QString& funcname = {}) override;
};

/// The workbook unit list's command: the download of a unit's package into "practice/", whether a unit is
/// downloaded, and its redo. `popup` (from `PopupHolder`) is the progress popup that the download popup hands
/// over before it calls `call`.
class PracticeQXCommand : public CommandBase, public PopupHolder {
public:
    /// A unit's package is unpacked; the data is the id of that unit.
    static inline const EventType<int> FILE_COMPLETE{"FILE_COMPLETE"};

    PracticeQXCommand();
    ~PracticeQXCommand() override;

    /// Sends "download" for the unit row given as a plain object, and remembers which unit it was.
    void call(const QJsonObject& obj, const QString& funcname = {}) override;
    /// Fetches and unpacks the package at `url` for the unit of the last `call`.
    void download(const QString& url);
    /// Stops the running transfer without a word.
    void stopDownload();
    /// The unit's address did not come: closes the progress popup and says so.
    void failed();

    static bool isDownload(const PracticeQXVO& vo);
    /// The unit's folder inside "practice/".
    static QString unitFolder(const PracticeQXVO& vo);
    /// The URL of the unit's folder, ending in "/".
    static QString unitUrl(const PracticeQXVO& vo);

    /// The plain object of a unit row that "download" sends.
    static QJsonObject toObject(const PracticeQXVO& vo);

private:
    struct Transfer;
    void finished(Transfer& transfer, bool unpacked);

    int callUnit_ = 0;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace oralnest::workbook
