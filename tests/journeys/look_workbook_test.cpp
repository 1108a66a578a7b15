// The workbook's screens at the sizes of real phones and of a wide tablet, each saved as a screenshot: the
// part list, every exercise of the sample unit as it opens, and the unit result.
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/app/app_steps.h"
#include "support/ui/screen_sizes.h"
#include "support/waiting.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/unit_result_screen.h"

#include <gtest/gtest.h>

namespace oralnest::workbook {
namespace {

constexpr int BOOK = 74, UNIT = 7451;

class LookWorkbook : public testing::TestWithParam<QSize> {
protected:
    LookWorkbook() : app_(test::App::Options{.size = GetParam()}) {
        app_.waitUntilReady();
        // The statics from here to the end of the constructor outlive each test, so they are set
        // again for every one, before a workbook screen opens.
        StateManager::bookId = BOOK;
        // The unit information is static too, so an entry left by an earlier test in the same
        // process is kept and not inserted twice.
        if (!UnitInfoData::getUnitInfo(UnitInfoData::ID))
            UnitInfoData::insetUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
        const QString zip = QStringLiteral(ORALNEST_BUILT_SERVER_DIR "/packages/") +
                            unitFolderName(unit_.curriculumId, unit_.bookId, unit_.id) + ".zip";
        // An empty string means the package was unpacked; anything else is the reason for the
        // failure. The cast is needed because shifting a plain int by 40 bits is undefined. A
        // constructor cannot use ASSERT macros, so a failure is thrown and GoogleTest reports it.
        if (const QString failure = unpackPackage(zip, PracticeQXCommand::unitFolder(unit_), qint64(1) << 40);
            !failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        UnitInfo::unitID = unit_.id;
        UnitInfo::unitTitle = *unit_.allName;
        PracticePartyScreen::vo = unit_;
        AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(unit_);
    }

    QString size() const { return QString("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }
    // Brings the app to the part list from whatever screen it is on and returns it once it has
    // content. The reference is good only while that screen stays open, so callers ask again after
    // each exercise.
    PracticePartyScreen& partList() {
        if (app_.screen() != PracticePartyScreen::NAME)
            ScreenManager::gotoScreen(PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
        // Arriving is not enough: the blocks may be built later, so the wait goes on until the
        // active screen is a part list with at least one block. The cast gives null for another
        // screen, which simply keeps the wait going.
        PracticePartyScreen* parts = nullptr;
        if (!app_.waitForScreen(PracticePartyScreen::NAME) || !test::waitUntil([&] {
                parts = dynamic_cast<PracticePartyScreen*>(ScreenManager::navigator()->activeScreen());
                return parts && !parts->blocks().empty();
            }))
            throw std::runtime_error("the part list never showed the unit");
        app_.ui().step(300ms);
        return *parts;
    }
    /// Scrolls the part list to the row of an exercise and opens it; the id of the screen that opens.
    QString openRow(size_t part, size_t row) {
        // A row sits in its block and the block in the list's content, so the scroll container is
        // looked up from the row's grandparent.
        const auto& rows = partList().blocks().at(part)->rows();
        auto* list = dynamic_cast<display::ScrollContainer*>(rows.at(row)->parent()->parent());
        // The row's place in the content is its block's y plus its own. Taking off 100 leaves some
        // room above it: a block at 400 with a row at 250 scrolls to 550, while a block at 0 with
        // a row at 60 gives -40 and is held at 0. The upper bound keeps the last rows from
        // scrolling past the end.
        list->setScrollY(
            std::clamp(rows[row]->parent()->y() + rows[row]->y() - 100, 0.0, list->maxScrollY()));
        app_.ui().step(300ms);
        // Read before the tap, since the wait below recognises the new screen only by its name
        // differing from this one.
        const QString before = app_.screen();
        app_.ui().tap(*rows[row]);
        EXPECT_TRUE(test::waitUntil([&] { return app_.screen() != before; })) << "the row opened nothing";
        app_.ui().step(600ms);
        return app_.screen();
    }
    /// Every text that shows keeps inside the window from side to side.
    void expectTextsInside(const QString& name) {
        const double width = GetParam().width();
        for (display::TextField* text : app_.ui().all<display::TextField>()) {
            // Blank fields and fields with no visible area, such as rows scrolled out of the list,
            // are left out, because they cannot be seen to overflow.
            if (text->text().trimmed().isEmpty() || app_.ui().visibleArea(*text).isEmpty())
                continue;
            const QRectF area = text->boundsIn(nullptr);
            // One unit of slack on both sides absorbs rounding: at a width of 640 the text may
            // reach from -1 to 641.
            EXPECT_GE(area.left(), -1) << name.toStdString() << ": " << text->text().toStdString();
            EXPECT_LE(area.right(), width + 1) << name.toStdString() << ": " << text->text().toStdString();
        }
    }
    /// The unit result of one part, reached as the pager reaches it after the part's last exercise.
    UnitResultScreen& result(int part) {
        // Going by way of the part list means that the result screen is entered anew for each
        // call, even when it is already the one showing.
        partList();
        // A part's id is the unit's id with the part number as an extra last digit: part 2 of unit
        // 7451 is 74512. It is set before the screen opens, so that the screen can read it.
        UnitInfo::patyId = QString::number(UNIT * 10 + part);
        ScreenManager::gotoScreen(UnitResultScreen::NAME);
        if (!app_.waitForScreen(UnitResultScreen::NAME))
            throw std::runtime_error("the unit result never showed");
        app_.ui().step(300ms);
        // Casting to a reference throws std::bad_cast if another screen has become active, so the
        // caller never gets a wrong one.
        return dynamic_cast<UnitResultScreen&>(*ScreenManager::navigator()->activeScreen());
    }
    /// Scrolls the list that holds the sprite until the sprite shows, then taps it.
    void tapInList(const display::Sprite& sprite) {
        test::scrollIntoView(app_.ui(), sprite);
        app_.ui().tap(sprite);
    }
    void shoot(const QString& name) {
        expectTextsInside(name);
        const QImage shot(app_.ui().screenshot(QString("look-%1-%2").arg(name, size())));
        // The image must have exactly the size asked for, which shows that the app really ran at
        // this size.
        EXPECT_EQ(shot.size(), GetParam()) << name.toStdString();
    }

    const PracticeQXVO unit_{.id = UNIT,
                             .bookId = BOOK,
                             .curriculumId = 1,
                             .name = "Unit 1 Hello!",
                             .allName = "Unit 1 Hello!",
                             .isLogin = true};
    test::App app_;
};

TEST_P(LookWorkbook, ThePartListAndEveryExerciseAsItOpens) {
    PracticePartyScreen& parts = partList();
    shoot("part-list");
    const size_t blocks = parts.blocks().size();
    // The result test below walks parts 1 to 4, so the sample unit must have at least that many.
    ASSERT_GE(blocks, 4u);
    for (size_t part = 0; part < blocks; ++part) {
        // The list is fetched again for each part, because opening the rows of the previous part
        // has left it.
        const size_t rows = partList().blocks().at(part)->rows().size();
        for (size_t row = 0; row < rows; ++row) {
            const QString screen = openRow(part, row);
            EXPECT_NE(screen, PracticePartyScreen::NAME) << "part " << part << " row " << row;
            shoot(QString("part%1-row%2-%3").arg(part + 1).arg(row + 1).arg(screen));
        }
    }
}

TEST_P(LookWorkbook, EachPartsResultAndItsExercisesInAnswerMode) {
    for (int part = 1; part <= 4; ++part) {
        const size_t blocks = result(part).blocks().size();
        ASSERT_GT(blocks, 0u) << "part " << part;
        shoot(QString("result-part%1").arg(part));
        for (size_t block = 0; block < blocks; ++block) {
            // The previous block's exercise has replaced the result screen, so the result is
            // opened again before the next badge is tapped.
            tapInList(*result(part).blocks().at(block)->badges().at(0));
            EXPECT_TRUE(test::waitUntil([&] { return app_.screen() != UnitResultScreen::NAME; }));
            app_.ui().step(600ms);
            // An exercise opened from a result badge must be in answer mode, unlike one opened
            // from the part list.
            EXPECT_TRUE(UnitInfo::isAnswer);
            shoot(QString("answer-part%1-block%2-%3").arg(part).arg(block + 1).arg(app_.screen()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LookWorkbook,
                         testing::Values(QSize(640, 960), QSize(1080, 1920), QSize(768, 1024)),
                         test::sizeName);

} // namespace
} // namespace oralnest::workbook
