/*
 * Loads groups of files that stay in memory and are looked up by path. `MainUI` takes the fixed
 * start-up files, while `ImgUI` builds its list from the cover table, so that table must be read
 * between the two loads.
 */
#include "content/startup_assets.h"

#include "content/cover_table.h"

namespace oralnest {

QString& AssetsLib::pubUrl() {
    static QString url;
    return url;
}

ResData AssetBatch::getRes(const QString& caption) const {
    return batch_ ? batch_->getResByCaption(caption) : ResData();
}

QImage AssetBatch::getImageRes(const QString& caption) const {
    const ResData found = getRes(caption);
    const auto* picture = std::get_if<QImage>(&found);
    return picture ? picture->copy() : QImage();
}

void AssetBatch::loadFiles(const QStringList& paths) {
    // Drops the old batch's listeners before that batch is replaced, so only the new one can lead
    // to `EVENT_READY`.
    loading_.cancelAll();
    batch_ = std::make_unique<DownLoadPackage>();
    for (const QString& path : paths)
        batch_->add(path);
    batch_->addEventListener(PackageDownLoadEvent::LOAD_COMPLETE, loading_, [this] {
        loading_.cancelAll();
        dispatchEvent(EVENT_READY);
    });
    batch_->addEventListener(PackageDownLoadEvent::LOAD_FAIL, loading_, [this] { loading_.cancelAll(); });
    batch_->addEventListener(PackageDownLoadEvent::LOAD_PROGRESS, loading_, [] {});
    batch_->startLoad();
}

MainUI& MainUI::instance() {
    static MainUI made;
    return made;
}

void MainUI::loadFile() {
    loadFiles(
        {AssetsLib::ZI_MU, AssetsLib::SET_ICON, AssetsLib::UNIT, AssetsLib::library, AssetsLib::IMG_XML});
}

ImgUI& ImgUI::instance() {
    static ImgUI made;
    return made;
}

void ImgUI::loadFile() {
    QStringList covers;
    // One cover per table row; an empty table gives a batch without files.
    for (const ImgVO& row : ImgData::vos())
        covers.append(AssetsLib::pubCoverUrl + row.name);
    loadFiles(covers);
}

} // namespace oralnest
