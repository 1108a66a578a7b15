/*
 * Brings the app to the part list of an unpacked unit and offers the steps that tests take from
 * there. The constructor first fills the records, the unit folder and the shared unit state, and
 * only then opens the screen that works with them. Each step acts on the screen that is active at
 * that moment and then lets the app run on for a while. Where a wait or a lookup fails, an
 * exception ends the test at that step instead of letting it go on from the wrong screen.
 */
#pragma once

#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "platform/display/scroll_container.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/waiting.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"

#include <gtest/gtest.h>

namespace oralnest::workbook {

/// The whole app on the local server with the sample unit (book 74, unit 7451) on the device, opened on its
/// part list; the steps that the journeys through its exercises share.
class PartListJourney : public testing::Test {
protected:
    static constexpr int BOOK = 74, UNIT = 7451;

    PartListJourney() {
        app_.waitUntilReady();
        StateManager::bookId = BOOK;
        // Adds the edition's record only if there is none, so one that is already stored is kept.
        if (!UnitInfoData::getUnitInfo(UnitInfoData::ID))
            UnitInfoData::insetUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
        const PracticeQXVO unit{.id = UNIT,
                                .bookId = BOOK,
                                .curriculumId = 1,
                                .name = "Unit 1 Hello!",
                                .allName = "Unit 1 Hello!",
                                .isLogin = true};
        const QString zip = QStringLiteral(ORALNEST_BUILT_SERVER_DIR "/packages/") +
                            unitFolderName(unit.curriculumId, unit.bookId, unit.id) + ".zip";
        // The result is the reason for a failure, empty on success. It is thrown because gtest's
        // ASSERT macros return from the function, which a constructor does not allow.
        if (const QString failure = unpackPackage(zip, PracticeQXCommand::unitFolder(unit), qint64(1) << 40);
            !failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        // These shared values must be in place before gotoScreen(), so that the screen finds its
        // unit from the start.
        UnitInfo::unitID = unit.id;
        UnitInfo::unitTitle = *unit.allName;
        PracticePartyScreen::vo = unit;
        AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(unit);
        ScreenManager::gotoScreen(PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
        // The screen can be active before its unit is loaded, so the wait goes on until all four
        // parts are there. While another screen is active the cast gives null, and that simply
        // counts as not yet.
        if (!app_.waitForScreen(PracticePartyScreen::NAME) || !test::waitUntil([&] {
                auto* parts = dynamic_cast<PracticePartyScreen*>(ScreenManager::navigator()->activeScreen());
                return parts && parts->blocks().size() == 4;
            }))
            throw std::runtime_error("the part list never showed the unit");
        step();
    }

    test::Ui& ui() { return app_.ui(); }
    template <class S>
    S& shown() const {
        auto* screen = dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
        if (!screen)
            throw std::runtime_error("another screen shows: " + app_.screen().toStdString());
        return *screen;
    }
    void step() { ui().step(300ms); }
    void tap(const display::Sprite& sprite) {
        ui().tap(sprite);
        step();
    }
    void arrive(const QString& id) {
        if (!app_.waitForScreen(id))
            throw std::runtime_error("never arrived at " + id.toStdString() + ", at " +
                                     app_.screen().toStdString());
        step();
    }
    void next() {
        tap(*ui().find("下一题"));
        // Together with the step inside tap(), a page turn gets 600 ms.
        step();
    }
    /// Scrolls the part list to the row of an exercise and opens it.
    void openRow(int part, int row) {
        const auto& rows = shown<PracticePartyScreen>().blocks().at(size_t(part))->rows();
        // A row lies in its block and the block in the list, so the list is two parents up.
        auto* list = dynamic_cast<display::ScrollContainer*>(rows.at(size_t(row))->parent()->parent());
        const double top = rows[size_t(row)]->parent()->y() + rows[size_t(row)]->y();
        // Brings the row to 100 below the top of the view, within the scroll range: a row at 60
        // would need -40 and gets 0. std::clamp requires that maxScrollY() is not below 0.
        list->setScrollY(std::clamp(top - 100, 0.0, list->maxScrollY()));
        step();
        tap(*rows[size_t(row)]);
    }

    test::App app_;
};

} // namespace oralnest::workbook
