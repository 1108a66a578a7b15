/*
 * Prepares the sample unit for workbook tests in two ways. The SampleUnit fixture starts the app,
 * fills in the screens it lacks, chooses the book and unpacks the package, after which
 * openPartList brings the unit up on the screen. The free functions skip the part list screen:
 * openSampleParts unpacks and loads the unit, puts it into the shared UnitInfo state and returns
 * its parts, in which exerciseIn and questionIn look up single items. Both ways build the package
 * name, folder and address from the same unitRecord, so they must agree on it. Failures are thrown
 * as exceptions, which also works in constructors and in functions that return a value.
 */
#include "sample_unit_fixture.h"

#include "app/screens.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_loader.h"
#include "download/package_unpack.h"
#include "platform/display/scroll_container.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/waiting.h"
#include "workbook/exercise_screen.h"
#include "workbook/practice_qx_command.h"

#include <QUrl>

namespace oralnest::workbook::test {
namespace {

/// Stands in for an exercise type whose screen is not in the app yet: a page per question, so that tests
/// page past it with the real pager.
class StandInScreen : public ExerciseScreen {
public:
    explicit StandInScreen(const QString& name) : ExerciseScreen(name) {}

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override {
        return std::make_unique<ExercisePage>(QStringLiteral("StandInPage"), height);
    }
};

} // namespace

void SampleUnit::standInForMissingTypes() {
    // Names the navigator already has are skipped, so real screens are not replaced, and calling
    // this again or meeting a name twice adds nothing.
    for (const LibraryVO& row : LibraryData::vos()) {
        if (ScreenManager::navigator()->hasScreen(row.name))
            continue;
        auto screen = std::make_unique<StandInScreen>(row.name);
        // The plain pointer is taken before the move, because screen is empty afterwards. From
        // then on the navigator owns the screen and screenObj merely refers to it.
        ScreenManager::screenObj[row.name] = screen.get();
        ScreenManager::navigator()->addScreen(row.name, std::move(screen));
    }
}

PracticeQXVO SampleUnit::unitRecord() {
    return {.id = UNIT,
            .bookId = BOOK,
            .curriculumId = 1,
            .name = "Unit 1 Hello!",
            .allName = "Unit 1 Hello!",
            .isLogin = true};
}

SampleUnit::SampleUnit(oralnest::test::App::Options options) : app_(options) {
    app_.waitUntilReady();
    standInForMissingTypes();
    StateManager::bookId = BOOK;
    if (!UnitInfoData::getUnitInfo(UnitInfoData::ID))
        UnitInfoData::insetUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
    unpack();
}

void SampleUnit::unpack() {
    const PracticeQXVO unit = unitRecord();
    const QString zip = QStringLiteral(ORALNEST_BUILT_SERVER_DIR "/packages/") +
                        unitFolderName(unit.curriculumId, unit.bookId, unit.id) + ".zip";
    // The cast matters: shifting a plain int by 40 bits would be undefined. An empty text returned
    // by unpackPackage means success.
    const QString failure = unpackPackage(zip, PracticeQXCommand::unitFolder(unit), qint64(1) << 40);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

void SampleUnit::tap(const display::Sprite& sprite) {
    ui().tap(sprite);
    ui().step(300ms);
}

void SampleUnit::tap(const QString& text) {
    ui().tap(text);
    ui().step(300ms);
}

void SampleUnit::settle() {
    ui().step(300ms);
    if (!app_.waitForScreen(app_.screen()))
        throw std::runtime_error("the screen never arrived");
    ui().step(200ms);
}

void SampleUnit::openPartList() {
    const PracticeQXVO unit = unitRecord();
    // The unit's state and address are set before the screen change, so that the part list finds
    // them when it opens. allName may be dereferenced because unitRecord fills it.
    UnitInfo::unitID = unit.id;
    UnitInfo::unitTitle = *unit.allName;
    PracticePartyScreen::vo = unit;
    AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(unit);
    ScreenManager::gotoScreen(PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
    // Arriving and loading are separate waits, since the blocks appear some time after the screen.
    // The order matters too: shown() is dereferenced just after the part list has become the
    // active screen.
    if (!app_.waitForScreen(PracticePartyScreen::NAME) ||
        !oralnest::test::waitUntil([&] { return shown<PracticePartyScreen>()->blocks().size() == PARTS; }))
        throw std::runtime_error("the part list never showed the unit");
    ui().step(300ms);
}

void SampleUnit::tapRow(const PracticePartyChildItem& row) {
    auto* list = dynamic_cast<display::ScrollContainer*>(row.parent()->parent());
    // A row's y counts from its block, so the block's y is added. The list then scrolls to leave
    // 100 above the row: a row at 700 scrolls to 600, one at 50 stays at 0, and rows near the end
    // stop at maxScrollY.
    const double top = row.parent()->y() + row.y();
    list->setScrollY(std::clamp(top - 100, 0.0, list->maxScrollY()));
    ui().step(100ms);
    tap(row);
}

namespace {

std::vector<MapPtr> loadSampleParts() {
    SampleUnit::unpack();
    const PracticeQXVO unit = SampleUnit::unitRecord();
    AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(unit);
    PracticePartyCommand loader;
    loader.setPubUrl(AssetsLib::pubUrl());
    bool ready = false;
    const Owner waiting;
    // The listener is added before maps() starts the load, so that a load that finishes at once is
    // not missed.
    loader.addEventListener(PracticePartyCommand::EVENT_READY, waiting, [&] { ready = true; });
    loader.maps(AssetsLib::pubUrl() + "map.xml", QString::number(unit.id));
    if (!oralnest::test::waitUntil([&] { return ready; }))
        throw std::runtime_error("the sample unit does not load");
    // A unit loaded before in this process comes from the loader's cache.
    const auto cached = UnitImg::instance().resourcesOBJ.find(QString::number(unit.id));
    // Parts from this loader come first, and the cache is used when it has none. If both have
    // nothing, the caller gets an empty list.
    return loader.mapVOs().empty() && cached != UnitImg::instance().resourcesOBJ.end() ? cached->second
                                                                                       : loader.mapVOs();
}

} // namespace

std::vector<MapPtr> openSampleParts() {
    std::vector<MapPtr> parts = loadSampleParts();
    UnitInfo::unitID = SampleUnit::UNIT;
    UnitInfo::unitTitle = SampleUnit::unitRecord().name.value_or(QString());
    UnitInfo::isAnswer = false;
    UnitInfo::backOrder = 0;
    for (const MapPtr& part : parts) {
        std::vector<std::shared_ptr<const PatyVO>>& drawn = UnitInfo::unitPatyOBJ[part->id];
        // unitPatyOBJ is shared by the whole process, so without the clear a second call would
        // list each exercise twice.
        drawn.clear();
        for (const PatyPtr& each : part->childs) {
            // The parent id is set through the writable pointer. UnitInfo then holds the same
            // object as read-only, so changes a test makes through the returned parts are visible
            // there too.
            each->parentId = part->id;
            drawn.push_back(each);
        }
    }
    return parts;
}

// Throws instead of returning null, so callers can use the result without a check. questionIn does
// the same one level deeper.
PatyPtr exerciseIn(const std::vector<MapPtr>& parts, const QString& id) {
    for (const MapPtr& part : parts)
        for (const PatyPtr& each : part->childs)
            if (each->id == id)
                return each;
    throw std::runtime_error(("no exercise " + id).toStdString());
}

QuestionPtr questionIn(const std::vector<MapPtr>& parts, const QString& id) {
    for (const MapPtr& part : parts)
        for (const PatyPtr& each : part->childs)
            for (const QuestionPtr& asked : each->childs)
                if (asked->id == id)
                    return asked;
    throw std::runtime_error(("no question " + id).toStdString());
}

} // namespace oralnest::workbook::test
