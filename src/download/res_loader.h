#pragma once

#include "base/event_dispatcher.h"
#include "download/download_types.h"
#include "download/res_info.h"
#include "platform/net/http.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace oralnest {

/// Carries out one start of one resource: takes its bytes from a buffer, a local file or an HTTP address,
/// decodes them by kind, and tells the manager through five events of its own. Its reports always arrive from
/// the event loop after `load` has returned, so a run of failures never nests.
///
/// Addresses: "http:" and "https:" go over the network, a "file:" URL names a local file, and any other text
/// is a path in the application folder.
class ResLoader : public EventDispatcher, public std::enable_shared_from_this<ResLoader> {
public:
    static inline const EventType<> RES_LOAD_REQUEST{"res_load_data_request"};
    static inline const EventType<> RES_LOAD_DATAOPEN{"res_load_data_open"};
    static inline const EventType<> RES_LOAD_PROGRESS{"res_load_progress"};
    static inline const EventType<> RES_LOAD_COMPLETED{"res_load_completed"};
    static inline const EventType<> RES_LOAD_FAILED{"res_load_failed"};

    explicit ResLoader(ResInfoPtr resInfo);

    void load();
    /// Closes the request; a decode under way is no longer heard once the loader is torn down.
    void cancel();
    void destroy();

    const ResInfoPtr& resInfo() const { return resInfo_; }
    const std::shared_ptr<ResStateInfo>& stateInfo() const { return stateInfo_; }
    const ResData& data() const { return data_; }
    const std::optional<QByteArray>& bytes() const { return bytes_; }

private:
    void loadFromBuffer(QByteArray bytes);
    void request(const QString& address);
    void readLocalFile(const QString& path);
    void onProgress(qint64 received, qint64 total);
    void onCompleted(QByteArray body);
    void onError(const QString& state);
    void decode();
    void decodePicture();
    void decodeXml();
    void succeed(ResData data);
    void fail(const QString& state);
    void report(const EventType<>& type);
    void closeRequest();

    ResInfoPtr resInfo_;
    std::shared_ptr<ResStateInfo> stateInfo_ = std::make_shared<ResStateInfo>();
    std::optional<QByteArray> bytes_;
    ResData data_;
    HttpCall call_;
    /// Ends with the request: posted reads and decodes that nobody waits for any more.
    Owner work_;
    bool sizeReported_ = false;
    bool destroyed_ = false;
};

} // namespace oralnest
