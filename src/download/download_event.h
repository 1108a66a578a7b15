/*
 * Carries one announcement from the download manager to its listeners, with `type` telling which
 * fields are filled. Loader events bring the result, state and request; queue events about one
 * request bring only its RID in `data`, and `QUEUE_EMPTY` brings nothing.
 */
#pragma once

#include "download/download_types.h"
#include "download/res_info.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace oralnest {

/// One announcement of the download manager.
struct DownloadEvent {
    static inline const QString LOAD_REQUEST = QStringLiteral("load_request");
    static inline const QString LOAD_OPEN = QStringLiteral("load_open");
    static inline const QString LOAD_PROGRESS = QStringLiteral("load_progress");
    static inline const QString LOAD_BLOCK = QStringLiteral("load_block");
    static inline const QString LOAD_COMPLETE = QStringLiteral("load_complete");
    static inline const QString LOAD_FAIL = QStringLiteral("load_fail");
    static inline const QString LOAD_CANCEL = QStringLiteral("load_cancel");
    static inline const QString QUEUE_EMPTY = QStringLiteral("queue_empty");
    static inline const QString ADD_TO_QUEUE = QStringLiteral("add_to_queu");
    static inline const QString REMOVE_FROM_QUEUE = QStringLiteral("remove_from_queue");

    // One of the names above, or that name with the RID's digits appended when sent to listeners
    // of a single RID, as in "load_complete7".
    QString type;
    /// The decoded result; for the queue events the RID.
    ResData data;
    std::optional<QByteArray> bytes;
    std::shared_ptr<const ResStateInfo> stateInfo;
    // Null in queue events, as is `stateInfo`.
    ResInfoPtr resInfo;

    /// The RID that a queue event carries, or 0.
    quint32 rid() const {
        // Yields null when `data` holds another type, so asking a loader event is allowed and
        // gives 0.
        const auto* number = std::get_if<quint32>(&data);
        return number ? *number : 0;
    }
};

} // namespace oralnest
