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
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty15_screen.h"
#include "workbook/unit_paty16_item.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty24_screen.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_result_screen.h"

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

constexpr int BOOK = 74, UNIT = 7451;

/// The whole app on the local server with the sample unit on the device: the writing part and the tick grid
/// done by taps and swipes, through the unit result and back in answer mode.
class WordsJourney : public testing::Test {
protected:
    WordsJourney() {
        app_.waitUntilReady();
        StateManager::bookId = BOOK;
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
        if (const QString failure = unpackPackage(zip, PracticeQXCommand::unitFolder(unit), qint64(1) << 40);
            !failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        UnitInfo::unitID = unit.id;
        UnitInfo::unitTitle = *unit.allName;
        PracticePartyScreen::vo = unit;
        AssetsLib::pubUrl() = PracticeQXCommand::unitUrl(unit);
        ScreenManager::gotoScreen(PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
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
        step();
    }
    void swipeLeft() {
        ui().drag({500, 700}, {-300, 0});
        step();
    }
    /// Taps the word button of the page shown.
    void word(const QString& text) {
        ExercisePage* page = shown<ExerciseScreen>().currentPage();
        for (display::Sprite* label : ui().findAll(
                 [&](const display::Sprite& s) { return s.shownText() == text && page->contains(&s); }))
            return tap(*label);
        throw std::runtime_error("no word " + text.toStdString());
    }
    void openRow(int part, int row) {
        const auto& rows = shown<PracticePartyScreen>().blocks().at(size_t(part))->rows();
        auto* list = dynamic_cast<display::ScrollContainer*>(rows.at(size_t(row))->parent()->parent());
        const double top = rows[size_t(row)]->parent()->y() + rows[size_t(row)]->y();
        list->setScrollY(std::clamp(top - 100, 0.0, list->maxScrollY()));
        step();
        tap(*rows[size_t(row)]);
    }

    test::App app_;
};

TEST_F(WordsJourney, ThroughTheWritingPartToItsResultAndBackInAnswerMode) {
    openRow(3, 0);
    arrive(UnitPaty16Screen::NAME);
    word("an");
    word("bananas");
    swipeLeft();
    word("Hello");
    word("Miss");
    next();

    arrive(UnitPaty24Screen::NAME);
    for (const char* each : {"green", "red", "blue"})
        word(each);
    swipeLeft();
    for (const char* each : {"dog", "bird", "cat"})
        word(each);
    next();

    arrive(UnitPaty17Screen::NAME);
    for (const char* each : {"I", "like", "apples."})
        word(each);
    next();
    for (const char* each : {"I", "have", "a", "cat."})
        word(each);
    next();

    arrive(UnitPaty25Screen::NAME);
    next();
    next();
    arrive(QStringLiteral("UnitResultScreen"));
    auto& result = shown<UnitResultScreen>();
    ASSERT_GE(result.blocks().size(), 3u);
    EXPECT_EQ(result.blocks()[0]->vo().score, 50);
    EXPECT_EQ(result.blocks()[1]->vo().score, 100);
    EXPECT_EQ(result.blocks()[2]->vo().score, 100);
    ui().screenshot("words_journey_result");

    // The wrong sentence, reopened from its badge: answer mode with the sentence completed.
    tap(*result.blocks()[0]->badges().at(1));
    arrive(UnitPaty16Screen::NAME);
    EXPECT_TRUE(UnitInfo::isAnswer);
    auto& screen = shown<UnitPaty16Screen>();
    EXPECT_EQ(screen.pager().currentIndex(), 1);
    auto& page = dynamic_cast<Exercise16Item&>(*screen.currentPage());
    EXPECT_EQ(page.sentenceText(), " Hello  morning,  Miss  Green.");
    EXPECT_TRUE(page.answerKey());
    EXPECT_TRUE(ui().find(" Good  morning,  Miss  Green."));
}

TEST_F(WordsJourney, TheTickGridIsGradedAndFoundAgain) {
    openRow(2, 2);
    arrive(UnitPaty15Screen::NAME);
    auto* grid = dynamic_cast<Exercise15Item*>(shown<UnitPaty15Screen>().currentPage());
    ASSERT_TRUE(grid);
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {2, 1}})
        tap(*grid->cell(row, column));
    EXPECT_EQ(UnitResultCommand::getScore(7451331), 100);
    swipeLeft();
    arrive(QStringLiteral("UnitResultScreen"));

    ui().tapAt({40, 45});
    step();
    arrive(PracticePartyScreen::NAME);
    openRow(2, 2);
    arrive(UnitPaty15Screen::NAME);
    grid = dynamic_cast<Exercise15Item*>(shown<UnitPaty15Screen>().currentPage());
    ASSERT_TRUE(grid);
    EXPECT_EQ(tickedCells(grid->flags()).join('|'), "0_0|1_1|2_0|2_1");
}

} // namespace
} // namespace oralnest::workbook
