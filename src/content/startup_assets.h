#pragma once

#include "base/event_dispatcher.h"
#include "download/download_package.h"

#include <QImage>
#include <QString>

#include <memory>

namespace oralnest {

/// Paths of what ships in the application folder, and the folder of the open workbook unit.
struct AssetsLib {
    static inline const QString ZI_MU = QStringLiteral("/qx/tarvexland/code/libs/img/zimu.png");
    static inline const QString SET_ICON = QStringLiteral("/qx/tarvexland/code/libs/img/setIcon.png");
    static inline const QString UNIT = QStringLiteral("/qx/tarvexland/code/libs/img/unit.png");
    static inline const QString library = QStringLiteral("/qx/tarvexland/code/proxy/data/library.xml");
    static inline const QString IMG_XML = QStringLiteral("/qx/tarvexland/code/libs/img/cover/img.xml");
    static inline const QString pubCoverUrl = QStringLiteral("/qx/tarvexland/code/libs/img/cover/");

    /// The URL of the open workbook unit's folder, ending in "/"; empty until a unit is opened.
    static QString& pubUrl();
};

/// A batch of files for the whole run, whose results are looked up by caption; announces `EVENT_READY` once
/// every file is in.
class AssetBatch : public EventDispatcher {
public:
    static inline const EventType<> EVENT_READY{"MainUI_ready"};

    /// The decoded result of the file with that caption; nothing before the batch is made or for a caption
    /// that is not loaded.
    ResData getRes(const QString& caption) const;
    /// A separate copy of the picture with that caption, for the display to make a texture of; a null image
    /// when there is none.
    QImage getImageRes(const QString& caption) const;

protected:
    /// Replaces the batch by one of these files and starts it.
    void loadFiles(const QStringList& paths);

private:
    std::unique_ptr<DownLoadPackage> batch_;
    Owner loading_;
};

/// The start-up batch: the letters picture, the settings icon, the tile picture and the two tables.
class MainUI : public AssetBatch {
public:
    static MainUI& instance();
    void loadFile();

private:
    MainUI() = default;
};

/// The cover pictures of the books, loaded when the grade screen first needs them.
class ImgUI : public AssetBatch {
public:
    static ImgUI& instance();
    void loadFile();

private:
    ImgUI() = default;
};

} // namespace oralnest
