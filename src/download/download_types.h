#pragma once

#include "base/clock.h"
#include "base/owner.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <variant>

namespace oralnest {

/// The seven priority texts of the download manager and the queue that each leads to.
struct DownLoadPriorityType {
    static inline const QString IMMEDIATELY = QStringLiteral("immediately");
    static inline const QString HIGH_UP = QStringLiteral("high_up");
    static inline const QString HIGH_END = QStringLiteral("high_end");
    static inline const QString LOW_UP = QStringLiteral("low_up");
    static inline const QString LOW_END = QStringLiteral("low_end");
    static inline const QString IDLE_UP = QStringLiteral("idle_up");
    static inline const QString IDLE_END = QStringLiteral("idle_end");
};

/// The kinds of resource, and the kind that an address suggests.
struct DownloadResType {
    static inline const QString AUTO = QStringLiteral("Auto");
    static inline const QString DISPLAY_OBJECT = QStringLiteral("DisplayObject");
    static inline const QString XML = QStringLiteral("XML");
    static inline const QString DLL = QStringLiteral("DLL");
    static inline const QString EXT_APPLICATION = QStringLiteral("ExtApplication");
    static inline const QString DATA = QStringLiteral("Data");

    /// "png", "jpg" and "gif" are pictures, "xml" a document, "dll" a library; the rest raw bytes. Only the
    /// (up to) three letters after the last dot count, in any case.
    static QString getAutoType(const QString& url);
};

using XmlDocument = std::shared_ptr<const pugi::xml_document>;

/// What a resource decodes into, or the RID that a queue event names.
using ResData = std::variant<std::monostate, quint32, QByteArray, XmlDocument, QImage>;

/// Where the display layer, which sits above this component, takes a decoded picture in.
class ResContainer : public Owner {
public:
    virtual ~ResContainer() = default;
    virtual void addResult(const QImage& picture, int x, int y, double scaleX, double scaleY) = 0;
};

/// Where a decoded picture is to be placed.
struct ResParentInfo {
    Weak<ResContainer> parent;
    int resOffsetX = 0;
    int resOffsetY = 0;
    double resScaleX = 1;
    double resScaleY = 1;

    void destroy() { parent = {}; }
};

/// The state of one start of one resource.
struct ResStateInfo {
    static inline const QString STA_LOAD_FROM_BUFFER = QStringLiteral("Data Duplicate From Buffer Completed");
    static inline const QString STA_LOADING = QStringLiteral("Data Loading");
    static inline const QString STA_START_LOAD_FAILED = QStringLiteral("Start Load Data Failed");
    static inline const QString STA_LOAD_COMPLETED = QStringLiteral("Data Load Completed");
    static inline const QString STA_LOAD_FAILED = QStringLiteral("Data Load FAILED");
    static inline const QString STA_LOAD_IOERROR = QStringLiteral("Load IO Error");
    static inline const QString STA_LOAD_SECURITY_ERROR = QStringLiteral("Load Security Error");
    static inline const QString STA_DECODING = QStringLiteral("Decoding");
    static inline const QString STA_START_DECODE_FAILED = QStringLiteral("Start Decode Failed");
    static inline const QString STA_DATA_ERROR = QStringLiteral("Data Error");
    static inline const QString STA_DATA_OK = QStringLiteral("Date OK");
    static inline const QString STA_LOAD_BLOCK = QStringLiteral("Load Data Block");
    static inline const QString STA_LOAD_CANCELLED = QStringLiteral("Load Cancelled");

    bool resCompleted = false;
    bool dataCompleted = false;
    quint32 dataTotal = 0;
    quint32 dataLoaded = 0;
    QString sta;
    qint32 loadStartTime = 0;
    qint32 loadEndTime = 0;
    bool useVC = false;
    /// What the block detector saw at its previous tick.
    quint32 lastDataLoaded = 0;

    qint32 elapsedTime() const;
    /// Roughly kibibytes per second; -1 before the first byte.
    double curDownloadSpeed() const;
};

/// Milliseconds since the app started, as the state records keep them.
qint32 clockMillis();

} // namespace oralnest
