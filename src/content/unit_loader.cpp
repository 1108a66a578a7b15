/*
 * Loads a workbook unit in stages: the map, the part files it names, the exercise files those
 * name, and last the pictures. `step` fetches the addresses in `working_` one by one, then `parse`
 * calls the stage's parser, which sets up the next list. `UnitImg` loads the pictures, and its
 * ready event completes the unit. Parsed rows go to `UnitInfo` on the way, and the finished parts
 * to `resourcesOBJ`. An unusable XML file or a passed bound ends the load with `EVENT_FAIL`.
 */
#include "content/unit_loader.h"

#include "base/log.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_reader.h"

namespace oralnest {

UnitImg& UnitImg::instance() {
    static UnitImg made;
    return made;
}

void UnitImg::loadFile(const QString& address) {
    queued_.append(address);
}

void UnitImg::load() {
    // Stops listening to a batch still under way, so that its end is not announced as the end of
    // the new one.
    loading_.cancelAll();
    auto batch = std::make_unique<DownLoadPackage>();
    // Empties the queue while reading it, so the next load starts with its own pictures only.
    for (const QString& address : std::exchange(queued_, {}))
        batch->add({.url = address, .caption = address, .canSkip = true});
    // The reference is taken first because the move below leaves `batch` null.
    DownLoadPackage& started = *batch;
    batches_[AssetsLib::pubUrl()] = std::move(batch);
    started.addEventListener(PackageDownLoadEvent::LOAD_COMPLETE, loading_, [this] {
        loading_.cancelAll();
        dispatchEvent(EVENT_READY);
    });
    started.addEventListener(PackageDownLoadEvent::LOAD_FAIL, loading_, [this] {
        loading_.cancelAll();
        debug("轮询加载错误");
    });
    started.startLoad();
}

// Searches only the batch of the open unit's folder. A name leading outside it, one that is not a
// picture's, or a folder without a batch gives a null image.
QImage UnitImg::getRes(const QString& name) {
    const QString& folder = AssetsLib::pubUrl();
    const auto address = UnitReader::inside(folder, name);
    const auto batch = instance().batches_.find(folder);
    if (!address || !isPicture(name) || batch == instance().batches_.end())
        return {};
    const ResData found = batch->second->getResByCaption(*address);
    const auto* picture = std::get_if<QImage>(&found);
    return picture ? picture->copy() : QImage();
}

PracticePartyCommand::PracticePartyCommand() {
    // `UnitImg` is shared, so its event counts only while this command is waiting for pictures.
    UnitImg::instance().addEventListener(UnitImg::EVENT_READY, *this, [this] {
        if (stage_ == "pictures")
            finish();
    });
}

void PracticePartyCommand::maps(const QString& address, const QString& unitKey) {
    const auto& cache = UnitImg::instance().resourcesOBJ;
    // A unit already completed is answered from the cache, so listeners must be subscribed before
    // the call.
    if (cache.contains(unitKey)) {
        dispatchEvent(EVENT_READY);
        debug("配置已加载过");
        return;
    }
    // Asking again for the load under way lets it run on; another unit or address replaces it.
    if (loading() && unitKey == unitKey_ && address == mapAddress_)
        return;
    // Without this, a late result of the replaced load could advance the new one's `index_`.
    files_.cancelAll();
    unitKey_ = unitKey;
    mapAddress_ = address;
    mapVOs_.clear();
    patyVOs_.clear();
    questionVOs_.clear();
    budget_ = {};
    batch_ = std::make_unique<DownLoadPackage>();
    batch_->addEventListener(PackageDownLoadEvent::LOAD_COMPLETE, files_, [this] {
        ++index_;
        step();
    });
    batch_->addEventListener(PackageDownLoadEvent::LOAD_FAIL, files_, [this] { fail(); });
    batch_->addEventListener(PackageDownLoadEvent::LOAD_PROGRESS, files_, [] {});
    index_ = 0;
    working_ = {address};
    stage_ = "maps";
    step();
}

void PracticePartyCommand::step() {
    // With two addresses, `step` fetches at index 0 and 1 and parses at 2. An empty list goes
    // straight to parsing.
    if (index_ < working_.size()) {
        // Whatever their names, the files that "map.xml" and the part files name are XML documents.
        const QString& address = working_[index_];
        batch_->add({.url = address, .caption = address, .type = DownloadResType::XML});
        batch_->startLoad();
        return;
    }
    parse();
}

// Two forms of one name: the path lets the budget weigh the file, and the address is what gets
// downloaded.
std::optional<QString> PracticePartyCommand::named(const QString& name) {
    const std::optional<QString> path = UnitReader::path(pubUrl_, name);
    if (!path || !budget_.file(*path))
        return std::nullopt;
    return UnitReader::inside(pubUrl_, name);
}

// The returned pointer owns nothing; it relies on the loaded result being held elsewhere once
// `found` is gone.
const pugi::xml_document* PracticePartyCommand::document(int index) const {
    const ResData found = getRes(working_.value(index));
    const auto* xml = std::get_if<XmlDocument>(&found);
    return xml && *xml ? xml->get() : nullptr;
}

void PracticePartyCommand::parse() {
    // Checks the whole stage first, so the parsers below may dereference each document.
    for (int i = 0; i < working_.size(); ++i)
        if (!document(i))
            return fail();
    if (stage_ == "maps")
        parseMaps();
    else if (stage_ == "patys")
        parsePatys();
    else if (stage_ == "questions")
        parseQuestions();
}

void PracticePartyCommand::parseMaps() {
    QStringList next;
    std::vector<MapPtr> parts = UnitReader::parts(*document(0));
    if (!budget_.items(qsizetype(parts.size())))
        return fail();
    for (MapPtr& part : parts) {
        const auto address = named(part->url);
        if (!address)
            return fail();
        // Addresses and parts grow in step, so document i of the next stage belongs to part i.
        next.append(*address);
        mapVOs_.push_back(std::move(part));
    }
    stage_ = "patys";
    index_ = 0;
    working_ = next;
    step();
}

void PracticePartyCommand::parsePatys() {
    QStringList next;
    for (size_t i = 0; i < mapVOs_.size(); ++i) {
        MapVO& part = *mapVOs_[i];
        part.childs.clear();
        std::vector<PatyPtr> exercises = UnitReader::exercises(*document(int(i)));
        // The count runs on across stages: after 200 parts, the 9,801st exercise passes the limit
        // of 10,000.
        if (!budget_.items(qsizetype(exercises.size())))
            return fail();
        for (PatyPtr& exercise : exercises) {
            const auto address = named(exercise->url);
            if (!address)
                return fail();
            next.append(*address);
            // Both lists share the same exercise object, so the questions added later also appear
            // under the part. The index runs across parts: after a part of two exercises, the next
            // part's first is number 2 here and in `next`.
            patyVOs_.push_back(exercise);
            part.childs.push_back(std::move(exercise));
        }
        workbook::UnitInfo::resultPatyOBJ[part.id] = {part.childs.begin(), part.childs.end()};
    }
    stage_ = "questions";
    index_ = 0;
    working_ = next;
    step();
}

void PracticePartyCommand::parseQuestions() {
    for (size_t j = 0; j < patyVOs_.size(); ++j) {
        PatyVO& exercise = *patyVOs_[j];
        exercise.childs = UnitReader::questions(*document(int(j)));
        if (!budget_.items(qsizetype(exercise.childs.size())))
            return fail();
        questionVOs_.insert(questionVOs_.end(), exercise.childs.begin(), exercise.childs.end());
        workbook::UnitInfo::resultPatyChildOBJ[exercise.id] = exercise.childs;
    }
    loadPictures();
}

void PracticePartyCommand::loadPictures() {
    // Set before the pictures start, since the ready listener finishes the unit only in this
    // stage.
    stage_ = "pictures";
    const QStringList names = UnitReader::pictures(questionVOs_);
    if (!budget_.items(names.size()))
        return fail();
    UnitImg& pictures = UnitImg::instance();
    // A picture name that leads outside the folder is passed over, whereas such a name for an XML
    // file fails the load.
    for (const QString& name : names)
        if (const auto address = UnitReader::inside(AssetsLib::pubUrl(), name))
            pictures.loadFile(*address);
    pictures.load();
}

void PracticePartyCommand::fail() {
    files_.cancelAll();
    // Cleared before the event goes out; clearing it afterwards would wipe the stage of a load
    // started by a listener.
    stage_.clear();
    debug("加载配置出错");
    dispatchEvent(EVENT_FAIL);
}

void PracticePartyCommand::finish() {
    files_.cancelAll();
    stage_.clear();
    // Stored before the event, so listeners already find the parts. Only a completed load gets
    // here, so a failed unit is read anew next time.
    UnitImg::instance().resourcesOBJ[unitKey_] = mapVOs_;
    dispatchEvent(EVENT_READY);
    debug("配置加载完成");
}

} // namespace oralnest
