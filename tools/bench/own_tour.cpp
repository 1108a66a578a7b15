/*
 * Drives the app through a full visit as a pupil: login, a downloaded textbook unit, one scored
 * sentence, each exercise and result of a workbook unit, then the home and settings screens. The
 * pupil has to be registered in the server's data before the tour logs in with the same name and
 * password. The steps run in a fixed order, each starting from the screen or the static state the
 * previous one left. A step that does not get where it should throws, so a tour that returns has
 * reached all its screens.
 */
#include "own_tour.h"

#include "account/login_screen.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "download/package_unpack.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_input.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/speech/fake_sound.h"
#include "support/waiting.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_command.h"
#include "workbook/unit_result_screen.h"

#include <stdexcept>

namespace oralnest::bench {
namespace {

// Null when the active screen is of another type, which callers use to tell that the app is
// somewhere unexpected.
template <class S>
S* shown() {
    return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
}

// The message names both the screen wanted and the one showing, which is usually enough to see
// where the tour got stuck.
void arrive(test::App& app, const QString& id) {
    if (!app.waitForScreen(id))
        throw std::runtime_error("the tour did not reach " + id.toStdString() + ", it is on " +
                                 app.screen().toStdString());
}

void logIn(test::App& app) {
    auto* login = shown<LoginScreen>();
    if (!login)
        throw std::runtime_error("the app did not start on the login screen");
    app.ui().tap(*login->nameInput());
    app.ui().type(TourPupil::NAME);
    app.ui().tap(*login->passwordInput());
    app.ui().type(TourPupil::PASSWORD);
    // Lets the screen come to rest before its labels are searched, so the sprite found is the one
    // that gets tapped.
    app.ui().settle();
    // The header's title also reads "登录"; the button is drawn after it.
    const auto labels =
        app.ui().findAll([](const display::Sprite& s) { return s.shownText() == QStringLiteral("登录"); });
    if (labels.empty())
        throw std::runtime_error("the login screen has no button");
    app.ui().tap(*labels.back());
    arrive(app, UnitScreen::NAME);
}

void practiseFirstSentence(test::App& app) {
    auto* units = shown<UnitScreen>();
    if (!units || units->items().empty())
        throw std::runtime_error("the unit list is empty");
    // The same item is tapped twice: the first tap leads to the download prompt, the second, once
    // the unit is there, opens its lessons.
    UnitItem* first = units->items()[0];
    app.ui().tap(*first);
    app.ui().step(300ms);
    app.ui().tap(QStringLiteral("下载"));
    // Waits for the popup to go as well as for the download, since a popup still showing could
    // take the second tap.
    if (!test::waitUntil([&] { return first->isDownload() && !PopupManager::isShowing(); }))
        throw std::runtime_error("the textbook unit did not download");
    app.ui().tap(*first);
    arrive(app, CourseScreen::NAME);
    const auto lessons = shown<CourseScreen>()->items();
    if (lessons.empty())
        throw std::runtime_error("the unit has no lessons");
    app.ui().tap(*lessons[0]);
    arrive(app, PracticeScreen::NAME);
    // at() throws when the screen has no cards, so an empty lesson ends the tour here.
    PracticeItem& card = *shown<PracticeScreen>()->cards().at(0);
    // The speech is handed over before the record button is tapped, so it is ready when recording
    // starts. It is made from the card's own sentence, after 300 ms of silence.
    app.sound().speak(test::joined({test::silence(300ms), test::synthesise(card.sentence().record)}));
    app.ui().tap(card.recordButton());
    // A recorded count above zero is the sign that scoring has finished; up to 60 seconds are
    // allowed for it.
    if (!app.ui().passUntil([&] { return card.recordCount() > 0; }, 60s))
        throw std::runtime_error("the sentence was never scored");
}

/// The workbook unit put in place as its download would, and chosen as the part list's unit.
void openWorkbookUnit(const QString& serverShareDir) {
    const PracticeQXVO unit{.id = TourPupil::WORKBOOK_UNIT,
                            .bookId = int(TourPupil::BOOK),
                            .curriculumId = 1,
                            .name = "Unit 1 Hello!",
                            .allName = "Unit 1 Hello!",
                            .isLogin = true};
    const QString zip =
        serverShareDir + "/packages/" + unitFolderName(unit.curriculumId, unit.bookId, unit.id) + ".zip";
    // unpackPackage returns the reason for a failure, and an empty string means success.
    if (const QString failure =
            unpackPackage(zip, workbook::PracticeQXCommand::unitFolder(unit), qint64(1) << 40);
        !failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    // These are static values shared by the whole process, so they must be set before the part
    // list is first opened.
    workbook::UnitInfo::unitID = unit.id;
    workbook::UnitInfo::unitTitle = *unit.allName;
    workbook::PracticePartyScreen::vo = unit;
    AssetsLib::pubUrl() = workbook::PracticeQXCommand::unitUrl(unit);
}

// Makes sure the part list is showing and filled, going there only when another screen is active.
// Calling it is therefore also how the tour returns from an exercise.
workbook::PracticePartyScreen& partList(test::App& app) {
    if (app.screen() != workbook::PracticePartyScreen::NAME)
        ScreenManager::gotoScreen(workbook::PracticePartyScreen::NAME, KnownScreens::PracticePartyScreen);
    arrive(app, workbook::PracticePartyScreen::NAME);
    workbook::PracticePartyScreen* parts = nullptr;
    // Asks for the active screen anew at each try, and waits on the blocks because the screen can
    // be showing before they are there.
    if (!test::waitUntil([&] {
            parts = shown<workbook::PracticePartyScreen>();
            return parts && !parts->blocks().empty();
        }))
        throw std::runtime_error("the part list never showed the unit");
    app.ui().step(300ms);
    return *parts;
}

void openEveryExercise(test::App& app) {
    const size_t blocks = partList(app).blocks().size();
    // The loop conditions call partList too, so after each exercise the check for a further row
    // brings the list back before the next tap.
    for (size_t part = 0; part < blocks; ++part)
        for (size_t row = 0; row < partList(app).blocks().at(part)->rows().size(); ++row) {
            // Looked up again in each pass, because the list has been left and reopened since the
            // previous row was tapped.
            const auto& rows = partList(app).blocks().at(part)->rows();
            // The row sits in a block and the block in the scrolling content; if that ancestor is
            // no ScrollContainer, the row is tapped where it is.
            auto* list = dynamic_cast<display::ScrollContainer*>(rows.at(row)->parent()->parent());
            // Brings the row to 100 below the top of the list, within the scroll range. A block at
            // 500 with a row at 80 gives 480, or 300 if that is the furthest scroll; a block at 0
            // with a row at 20 gives -80, held at 0.
            if (list)
                list->setScrollY(
                    std::clamp(rows[row]->parent()->y() + rows[row]->y() - 100, 0.0, list->maxScrollY()));
            app.ui().step(300ms);
            app.ui().tap(*rows[row]);
            // Leaving the part list counts as opened, whichever exercise screen follows, as the
            // rows lead to different ones.
            if (!test::waitUntil([&] { return app.screen() != workbook::PracticePartyScreen::NAME; }))
                throw std::runtime_error("an exercise of the part list did not open");
            app.ui().step(600ms);
        }
    for (size_t part = 1; part <= blocks; ++part) {
        // Returns to the list first, so each result screen is entered from there and not from the
        // previous result.
        partList(app);
        // Set before the screen is opened. The unit's number is followed by the part's digit: unit
        // 12, part 3 gives "123".
        workbook::UnitInfo::patyId = QString::number(TourPupil::WORKBOOK_UNIT * 10 + int(part));
        ScreenManager::gotoScreen(workbook::UnitResultScreen::NAME);
        arrive(app, workbook::UnitResultScreen::NAME);
    }
}

} // namespace

// Works directly on the server's stored data, with no request sent. Registration comes first
// because the book, class and school are attached to the id it returns.
void registerTourPupil(const QString& serverDataDir) {
    QDir(serverDataDir).mkpath(".");
    server::Store store{QDir(serverDataDir)};
    server::Accounts accounts(store.database());
    const auto made = accounts.registerPupil(TourPupil::NAME, TourPupil::PASSWORD);
    // No value means the registration was refused; the server's own reason goes into the
    // exception.
    if (!made.value)
        throw std::runtime_error("the server refused the pupil: " + made.refusal.toStdString());
    accounts.setBook(made.value->id, TourPupil::BOOK, 1, QStringLiteral("一年级上册"));
    accounts.setClass(made.value->id, 1, 1);
    accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
}

void runOwnTour(test::App& app, const QString& serverShareDir) {
    logIn(app);
    practiseFirstSentence(app);
    openWorkbookUnit(serverShareDir);
    openEveryExercise(app);
    for (const QString& id : {QStringLiteral("homeScreen"), QStringLiteral("SettingScreen")}) {
        // The settings screen is passed its KnownScreens entry when that is set; the home screen
        // is opened by name alone, with null.
        ScreenManager::gotoScreen(
            id, KnownScreens::SettingScreen && id == "SettingScreen" ? KnownScreens::SettingScreen : nullptr);
        arrive(app, id);
    }
}

} // namespace oralnest::bench
