/*
 * Runs one resource from address to decoded result. `load` takes the bytes from a buffer or calls
 * `request`, which starts an HTTP call or a local read; both routes meet in `decode`, which ends
 * in `succeed` or `fail`. `stateInfo_` records the stage reached and is updated before the
 * matching report, so listeners read the current state. Listeners may tear the loader down during
 * a report, which is why `destroyed_` is tested again after reports and callbacks hold a reference
 * to the loader.
 */
#include "download/res_loader.h"

#include "base/background.h"
#include "download/res_buffer.h"
#include "download/vc.h"
#include "platform/system/confined_file.h"
#include "platform/system/folders.h"

#include <QFile>
#include <QUrl>

namespace oralnest {
namespace {

bool isHttp(const QString& address) {
    return address.startsWith("http://", Qt::CaseInsensitive) ||
           address.startsWith("https://", Qt::CaseInsensitive);
}

/// The local file behind an address that is not HTTP, or nothing when it names none.
std::optional<QString> localPath(const QString& address) {
    if (address.startsWith("file:", Qt::CaseInsensitive)) {
        const QUrl url(address);
        if (!url.isValid() || !url.isLocalFile())
            return std::nullopt;
        return url.toLocalFile();
    }
    if (address.contains("://"))
        return std::nullopt;
    // Leading slashes would make the path absolute rather than relative to the application folder:
    // "//Game/a.xml" becomes "Game/a.xml". An address of slashes alone names nothing.
    QString relative = address;
    while (relative.startsWith('/'))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return std::nullopt;
    return Folders::application().filePath(relative);
}

quint32 clampCount(qint64 count) {
    // A negative count becomes 0 and one above 4,294,967,295 becomes that value, where a bare cast
    // would wrap.
    return static_cast<quint32>(std::clamp<qint64>(count, 0, std::numeric_limits<quint32>::max()));
}

} // namespace

ResLoader::ResLoader(ResInfoPtr resInfo) : resInfo_(std::move(resInfo)) {}

void ResLoader::load() {
    // Buffers are keyed by the plain address; the version stamp is added just for the transfer, so
    // a changed stamp does not miss a held copy.
    if (auto buffered = ResBuffer::getDataFromALLBuffers(resInfo_->url())) {
        loadFromBuffer(std::move(*buffered));
        return;
    }
    request(VC::getVersionUrl(resInfo_->url()));
}

void ResLoader::loadFromBuffer(QByteArray bytes) {
    const auto length = static_cast<quint32>(bytes.size());
    stateInfo_->dataLoaded = length;
    stateInfo_->dataTotal = length;
    stateInfo_->sta = ResStateInfo::STA_LOAD_FROM_BUFFER;
    stateInfo_->dataCompleted = true;
    stateInfo_->useVC = VC::getVersionUrl(resInfo_->url()) != resInfo_->url();
    // Posted under `work_`, so the reports and the decode run in a later turn and `cancel` or
    // `destroy` can still drop them.
    post(work_, [this, bytes = std::move(bytes)] {
        // A listener may release the last outside reference during a report; this one keeps the
        // loader alive to the end of the block.
        const auto self = shared_from_this();
        report(RES_LOAD_REQUEST);
        report(RES_LOAD_DATAOPEN);
        report(RES_LOAD_PROGRESS);
        // Going on after a teardown would store bytes again in a loader that has already let them
        // go.
        if (destroyed_)
            return;
        bytes_ = bytes;
        decode();
    });
}

void ResLoader::request(const QString& address) {
    // A loader holds one call at a time, so an earlier one is closed before the next begins.
    closeRequest();
    stateInfo_->useVC = address != resInfo_->url();
    if (isHttp(address)) {
        call_ = Http::get(
            QUrl(address), work_,
            [this](const HttpResponse& response) {
                const auto self = shared_from_this();
                if (response.ok())
                    onCompleted(response.body);
                else
                    onError(ResStateInfo::STA_LOAD_IOERROR);
            },
            [this](qint64 received, qint64 total) { onProgress(received, total); });
    } else if (const auto path = localPath(address)) {
        readLocalFile(*path);
    } else {
        // The early return keeps this state from being overwritten by `STA_LOADING` and skips the
        // request report, since nothing was started. The failure itself is posted, not raised
        // inside this call.
        stateInfo_->sta = ResStateInfo::STA_START_LOAD_FAILED;
        post(work_, [this] { fail(ResStateInfo::STA_START_LOAD_FAILED); });
        return;
    }
    stateInfo_->sta = ResStateInfo::STA_LOADING;
    stateInfo_->loadStartTime = clockMillis();
    report(RES_LOAD_REQUEST);
}

void ResLoader::readLocalFile(const QString& path) {
    post(work_, [this, path] {
        // Only a regular file, and only up to a bound: an address may come from a downloaded unit.
        std::optional<QByteArray> body = readRegularFile(path);
        if (!body)
            return onError(ResStateInfo::STA_LOAD_IOERROR);
        const auto self = shared_from_this();
        onProgress(body->size(), body->size());
        // The progress report above may have led a listener to destroy the loader, so the bytes
        // are handed on just when it still waits for them.
        if (!destroyed_ && !stateInfo_->dataCompleted)
            onCompleted(std::move(*body));
    });
}

void ResLoader::onProgress(qint64 received, qint64 total) {
    if (destroyed_)
        return;
    const auto self = shared_from_this();
    stateInfo_->dataLoaded = clampCount(received);
    stateInfo_->dataTotal = clampCount(total);
    // The open report goes out once, ahead of the first progress report with a size. Counts of 0
    // and 0 give progress alone; 0 of 500 then gives open and progress. An empty local file
    // therefore completes without an open report.
    if (!sizeReported_ && (stateInfo_->dataLoaded > 0 || stateInfo_->dataTotal > 0)) {
        sizeReported_ = true;
        report(RES_LOAD_DATAOPEN);
    }
    report(RES_LOAD_PROGRESS);
}

// The body arrives by value, so closing the request cannot take the bytes away before they are
// stored. `decode` reads them from `bytes_`, which must be set first.
void ResLoader::onCompleted(QByteArray body) {
    if (destroyed_)
        return;
    closeRequest();
    bytes_ = std::move(body);
    stateInfo_->sta = ResStateInfo::STA_LOAD_COMPLETED;
    stateInfo_->dataCompleted = true;
    stateInfo_->loadEndTime = clockMillis();
    decode();
}

void ResLoader::onError(const QString& state) {
    if (destroyed_)
        return;
    closeRequest();
    fail(state);
}

void ResLoader::decode() {
    QString kind = resInfo_->type();
    if (kind == DownloadResType::AUTO)
        kind = DownloadResType::getAutoType(resInfo_->url());
    if (kind == DownloadResType::DISPLAY_OBJECT) {
        decodePicture();
    } else if (kind == DownloadResType::DLL || kind == DownloadResType::EXT_APPLICATION) {
        // There is no decoder for code libraries here, and downloaded code is never run.
        stateInfo_->sta = ResStateInfo::STA_DECODING;
        fail(ResStateInfo::STA_DATA_ERROR);
    } else if (kind == DownloadResType::XML) {
        decodeXml();
    } else if (kind == DownloadResType::DATA) {
        // Raw bytes need no decoding, so the state stays as the load left it, `STA_LOAD_COMPLETED`
        // or `STA_LOAD_FROM_BUFFER`, and does not become `STA_DATA_OK`.
        succeed(*bytes_);
    }
    // Any other kind decodes into nothing; the block detector ends the start.
}

void ResLoader::decodePicture() {
    stateInfo_->sta = ResStateInfo::STA_DECODING;
    // The worker gets its own handle on the bytes and does not touch the loader, whose `bytes_`
    // may be reset meanwhile.
    runInBackground(
        work_, [bytes = *bytes_] { return QImage::fromData(bytes); },
        [this](QImage picture) {
            if (destroyed_)
                return;
            if (picture.isNull())
                return fail(ResStateInfo::STA_DATA_ERROR);
            const auto self = shared_from_this();
            // The picture is placed before completion is reported, so listeners find it in its
            // parent, and before `std::move` empties it below.
            if (const auto& placement = resInfo_->parentInfo(); placement && placement->parent)
                placement->parent->addResult(picture, placement->resOffsetX, placement->resOffsetY,
                                             placement->resScaleX, placement->resScaleY);
            stateInfo_->sta = ResStateInfo::STA_DATA_OK;
            succeed(std::move(picture));
        });
}

void ResLoader::decodeXml() {
    auto document = std::make_shared<pugi::xml_document>();
    const QByteArray& text = *bytes_;
    const pugi::xml_parse_result result =
        document->load_buffer(text.constData(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // pugixml reports a missing document element both for blank text and for text without tags.
    // Blank text passes as an empty document, while "hello" fails as damaged data.
    const bool empty = result.status == pugi::status_no_document_element && text.trimmed().isEmpty();
    if (!result && !empty)
        return fail(ResStateInfo::STA_DATA_ERROR);
    stateInfo_->sta = ResStateInfo::STA_DATA_OK;
    succeed(XmlDocument(std::move(document)));
}

void ResLoader::succeed(ResData data) {
    // Data and flag are set before the report, because listeners read them from the loader.
    data_ = std::move(data);
    stateInfo_->resCompleted = true;
    report(RES_LOAD_COMPLETED);
}

void ResLoader::fail(const QString& state) {
    if (destroyed_)
        return;
    stateInfo_->sta = state;
    report(RES_LOAD_FAILED);
}

void ResLoader::report(const EventType<>& type) {
    if (!destroyed_)
        dispatchEvent(type);
}

// Ends the work without an event and without marking the loader destroyed; the bytes and data it
// holds stay readable.
void ResLoader::cancel() {
    closeRequest();
    work_.cancelAll();
    stateInfo_->sta = ResStateInfo::STA_LOAD_CANCELLED;
}

void ResLoader::destroy() {
    // Set first, so that anything set off by closing the request finds the loader already silent.
    destroyed_ = true;
    closeRequest();
    work_.cancelAll();
    data_ = {};
    bytes_.reset();
}

// Runs before a new request, at its end and on teardown, often with no call open, since local
// reads do not set `call_`.
void ResLoader::closeRequest() {
    call_.cancel();
    call_ = {};
}

} // namespace oralnest
