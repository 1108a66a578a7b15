#pragma once

#include "content/workbook_model.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "workbook/practice_party_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace oralnest::workbook::test {

/// The whole app with the sample workbook unit of the first-grade book (book 74, unit 7451) unpacked into
/// its folder from the package the build made, and stand-ins for the exercise screens not yet in the app.
class SampleUnit : public testing::Test {
public:
    static constexpr int BOOK = 74, UNIT = 7451, PARTS = 4;

    static PracticeQXVO unitRecord();
    /// Unpacks the sample unit's package into its folder.
    static void unpack();
    /// Registers a stand-in for every exercise screen of the type table that the app does not have yet.
    static void standInForMissingTypes();

protected:
    explicit SampleUnit(oralnest::test::App::Options options = {});

    oralnest::test::Ui& ui() { return app_.ui(); }
    template <class S>
    S* shown() const {
        return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
    }
    void tap(const display::Sprite& sprite);
    void tap(const QString& text);
    /// Lets the app settle on the current screen.
    void settle();

    /// Opens the unit's part list as the unit list does, and waits until its parts are drawn.
    void openPartList();
    PracticePartyScreen& partList() { return *shown<PracticePartyScreen>(); }
    /// Scrolls the part list to the row and taps it.
    void tapRow(const PracticePartyChildItem& row);

    oralnest::test::App app_;
};

/// The sample unit's parts for the tests of single screens: unpacked as a download does, loaded as the part
/// list does, and put in the open unit's state as the part list puts them, in question mode.
std::vector<MapPtr> openSampleParts();
PatyPtr exerciseIn(const std::vector<MapPtr>& parts, const QString& id);
QuestionPtr questionIn(const std::vector<MapPtr>& parts, const QString& id);

} // namespace oralnest::workbook::test
