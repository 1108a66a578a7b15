#pragma once

#include "base/event_dispatcher.h"
#include "content/unit_bounds.h"
#include "content/workbook_model.h"
#include "download/download_package.h"

#include <QImage>

#include <map>
#include <memory>

namespace oralnest {

/// The pictures of every workbook unit opened since start, one batch for each unit folder, and the model
/// cache: unit id (as text) to the unit's parts. Neither is ever emptied, so reopening a unit is immediate;
/// a unit folder's pictures loaded again replace those loaded before.
class UnitImg : public EventDispatcher {
public:
    static inline const EventType<> EVENT_READY{"MainUI_ready"};

    static UnitImg& instance();

    /// Queues one picture address, which is also its caption. A picture that cannot be loaded is skipped:
    /// its place stays empty.
    void loadFile(const QString& address);
    /// Starts what is queued, as the pictures of the open unit's folder (`AssetsLib::pubUrl()`);
    /// `EVENT_READY` follows once it is in (at once when nothing is queued).
    void load();

    std::map<QString, std::vector<MapPtr>> resourcesOBJ;

    /// A separate copy of the picture loaded under `AssetsLib::pubUrl()` + `name`; a null image for one
    /// that is not loaded or not a picture name of the unit folder.
    static QImage getRes(const QString& name);

private:
    UnitImg() = default;

    QStringList queued_;
    std::map<QString, std::unique_ptr<DownLoadPackage>> batches_;
    Owner loading_;
};

/// Loads the open workbook unit (the one `AssetsLib::pubUrl()` names, keyed by `unitKey`) into the model:
/// "map.xml", then every part file, then every question file, strictly one after another, then the pictures.
/// Fills `UnitInfo::resultPatyOBJ` and `resultPatyChildOBJ` and caches the parts in `UnitImg`.
class PracticePartyCommand : public EventDispatcher {
public:
    static inline const EventType<> EVENT_READY{"MainUI_ready"};
    /// The unit could not be read: a file is missing or is not XML, or its files name more than a unit may
    /// (`UnitBudget`). Nothing is cached, and the next `maps`
    /// starts again from "map.xml".
    static inline const EventType<> EVENT_FAIL{"MainUI_fail"};

    PracticePartyCommand();

    /// The unit folder's address, ending in "/": the prefix of the part and question file addresses.
    void setPubUrl(const QString& url) { pubUrl_ = url; }
    const QString& pubUrl() const { return pubUrl_; }

    /// Loads the unit whose "map.xml" is at `address`, cached under `unitKey` (the unit id as text); when it
    /// is cached already, `EVENT_READY` comes before this returns.
    void maps(const QString& address, const QString& unitKey);

    const std::vector<MapPtr>& mapVOs() const { return mapVOs_; }
    const std::vector<PatyPtr>& patyVOs() const { return patyVOs_; }
    const std::vector<QuestionPtr>& questionVOs() const { return questionVOs_; }
    /// A file that this loader's batch has loaded for the unit read last, by its address.
    ResData getRes(const QString& caption) const {
        return batch_ ? batch_->getResByCaption(caption) : ResData();
    }

    bool loading() const { return !stage_.isEmpty(); }

private:
    void step();
    void parse();
    void parseMaps();
    void parsePatys();
    void parseQuestions();
    void loadPictures();
    void fail();
    void finish();
    const pugi::xml_document* document(int index) const;
    /// The address of an XML file that the unit names, counted against its budget; nothing for a name that
    /// leads out of the unit folder or passes the budget.
    std::optional<QString> named(const QString& name);

    /// The files of the unit being read; a new batch for each unit read, so that a unit downloaded again is
    /// read from its new files.
    std::unique_ptr<DownLoadPackage> batch_;
    Owner files_;
    QString pubUrl_;
    QString unitKey_;
    QString mapAddress_;
    /// "maps", "patys" or "questions" while loading; empty when idle.
    QString stage_;
    int index_ = 0;
    QStringList working_;
    std::vector<MapPtr> mapVOs_;
    std::vector<PatyPtr> patyVOs_;
    std::vector<QuestionPtr> questionVOs_;
    /// What the unit being read has named so far.
    UnitBudget budget_;
};

} // namespace oralnest
