/*
 * Runs the real app against a local server through a proxy that spoils chosen calls, and checks
 * that each broken call ends clearly, keeps stored data and works on a retry. A table of scenarios
 * is crossed with a list of faults; every scenario leads the app to a call, makes it under the
 * fault, checks the outcome, heals the proxy and makes the call again. A second suite draws faults
 * from a seed over a longer way through login, download, practice and synchronisation. A third
 * suite fills a small private file system and checks the same promises when writing fails. The
 * checks compare three views: what the screen told the pupil, the local database, and the server's
 * database opened directly, past the proxy.
 */
#include "account/class_screen.h"
#include "account/login_controller.h"
#include "account/login_screen.h"
#include "account/register_controller.h"
#include "account/register_screen.h"
#include "account/setting_screen.h"
#include "app/screens.h"
#include "platform/display/header.h"
#include "platform/display/scroll_container.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "platform/system/settings.h"
#include "platform/system/storage_space.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/practice_log.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "remote/dv_connect.h"
#include "remote/service_manager.h"
#include "school/choose_book_screen.h"
#include "school/grade_screen.h"
#include "school/school_screens.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/known_screens.h"
#include "shell/message.h"
#include "shell/user_header.h"
#include "support/app/app_steps.h"
#include "support/app/journey.h"
#include "support/environment.h"
#include "support/net/faulty_server.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"
#include "workbook/practice_qx_screen.h"

#include <QProcess>

#include <set>

namespace oralnest::test {
namespace {

// The account that makePupil registers, openLogin types and serverPasswordIs checks; the three
// must agree. The roads that register through the form use "pupil02" instead, so that name has to
// be free on the server.
const QString PUPIL = QStringLiteral("pupil01");
const QString PASSWORD = QStringLiteral("secret_1");
/// The sample course's first book, whose first unit is downloaded.
constexpr qint64 BOOK = 33;
/// The sample course's workbook book and its unit that is downloaded.
constexpr int WORKBOOK_BOOK = 74, WORKBOOK_UNIT = 7451;
// Has to differ from PASSWORD, or the PasswordChange road could not tell a change from no change.
const QString NEW_PASSWORD = QStringLiteral("better_2");
const QString REAL_NAME = QStringLiteral("王小明");

// The faults that every road meets and that the random runs draw from. Adding one here adds a case
// to each road. Fault::None stays out because it stands for no fault met.
const Fault FAULTS[] = {Fault::Drop,        Fault::Stall,        Fault::Truncate, Fault::ServerError,
                        Fault::TextResults, Fault::EmptyResults, Fault::NullBody};

// Road's functions take a Journey by reference, for which this declaration is enough; the class
// itself follows below.
class Journey;

/// One call that the app makes on a pupil's way, and how to see that it ended well or clearly.
struct Road {
    // Becomes the first part of the test's name, so it must be unique in ROADS and hold only
    // letters, digits or underscores. The call need not be unique: two roads share "/packages/".
    const char* name;
    /// The call as the faulty server names it.
    QString call;
    /// Leads the app, on a healthy server, to where the pupil makes the call.
    std::function<void(Journey&)> reach;
    /// The pupil's action that makes the call.
    std::function<void(Journey&)> make;
    /// After the call met its fault: what the pupil is told, and that nothing is lost or half done.
    std::function<void(Journey&)> failed;
    /// After the same action on the healthy server: it did its job.
    std::function<void(Journey&)> done;
};

/// The whole app against the local server behind a faulty server.
class Journey : public AppJourney {
public:
    // The base class, and with it app_ and its server, is built before proxy_, so the address is
    // known here. From then on the app's calls go through the proxy.
    Journey() : proxy_(app_.serverAddress()) { Settings::setServer(proxy_.address()); }
    // This runs before proxy_ and the base class are destroyed, so the app is pointed back at its
    // server while both addresses are still valid.
    ~Journey() override { Settings::setServer(app_.serverAddress()); }

    using AppJourney::answerPopup;
    using AppJourney::app_;
    using AppJourney::fill;
    using AppJourney::shown;
    using AppJourney::topPopup;
    using AppJourney::ui;

    /// A pupil whose account the server holds, with the book, class and school that lead to the units.
    static qint64 makePupil() {
        // Opens the server's own data folder, so the account is made without a call through the
        // proxy, and no fault can touch it.
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        auto made = accounts.registerPupil(PUPIL, PASSWORD);
        // Registration is refused when the name is taken, as on a second call in one test:
        // lessonFromAnotherDevice makes the pupil, then logIn does so again. Logging in then
        // yields the same id.
        if (!made.value)
            made = accounts.login(PUPIL, PASSWORD);
        // Throws instead of asserting because the function returns a value, and gtest's fatal
        // assertions work only in functions that return void.
        if (!made.value)
            throw std::runtime_error(made.refusal.toStdString());
        // Set on each call, also for an account that was already there, so the login leads to the
        // units in both cases.
        accounts.setBook(made.value->id, BOOK, 1, QStringLiteral("一年级下册"));
        accounts.setClass(made.value->id, 3, 2);
        accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
        return made.value->id;
    }

    // Reads the server's database directly, so a check sees what the server really holds even
    // while the proxy spoils its answers.
    static std::vector<server::Row> serverRows(const QString& sql, const QVariantList& values = {}) {
        server::Store store(QDir(scratchDir().filePath("server")));
        return store.database().query(sql, values);
    }

    void openLogin() {
        // A failed login leaves the app on this screen, so a retry needs no change of screen and
        // starts with the fields below.
        if (app_.screen() != LoginScreen::NAME) {
            ScreenManager::gotoScreen(LoginScreen::NAME);
            ASSERT_TRUE(app_.waitForScreen(LoginScreen::NAME));
        }
        auto* screen = shown<LoginScreen>();
        ASSERT_TRUE(screen);
        // Clears what an earlier attempt typed before both fields are filled again.
        screen->nameInput()->setText({});
        screen->passwordInput()->setText({});
        fill(*screen->nameInput(), PUPIL);
        fill(*screen->passwordInput(), PASSWORD);
    }
    void tapLogin() {
        // The header's title also reads "登录"; the button is drawn after it.
        const auto labels =
            ui().findAll([](const display::Sprite& s) { return s.shownText() == QStringLiteral("登录"); });
        ASSERT_FALSE(labels.empty());
        ui().tap(*labels.back());
        ui().settle();
    }
    // Goes through the login form like a pupil and ends on the unit list. A failed ASSERT here
    // leaves only this helper; the caller goes on unless it asks HasFatalFailure().
    void logIn() {
        makePupil();
        openLogin();
        tapLogin();
        ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME)) << app_.screen().toStdString();
    }

    // Looks the item up anew on each call, so callers ask again after a download instead of
    // keeping the reference. Without a unit list there is nothing to refer to, hence the
    // exception.
    UnitItem& firstUnit() {
        auto* units = shown<UnitScreen>();
        if (!units || units->items().empty())
            throw std::runtime_error("no unit list");
        return *units->items().front();
    }

    // Asks the headers in turn and keeps the first sync button found; a header without one yields
    // null and the search goes on.
    void tapSync() {
        display::Button* sync = nullptr;
        for (auto* header : ui().all<display::Header>())
            if (!sync)
                sync = UserHeaderParts::syncButton(*header);
        ASSERT_TRUE(sync);
        ui().tap(*sync);
        ui().settle();
    }

    /// Lets every call in flight end, through its answer or a time-out, noting the toasts meanwhile.
    void letCallsEnd() {
        // The app makes calls through two channels, and both must be idle. The limit of 200 s only
        // bounds a hang; a call that gives up by its own time-out ends the wait sooner.
        ASSERT_TRUE(waitUntil(
            [this] {
                // Noted inside the condition, which is evaluated again and again, because a toast
                // shown early would have faded by the time the calls end.
                noteToasts();
                return ServiceManager::pendingCalls() == 0 && DVConnect::getInstance().pendingCalls() == 0;
            },
            200s))
            << "a call never ended";
        // Gives the app a further second to show what the last answer set off, with toasts still
        // being noted.
        pass(1s);
    }
    /// Lets time pass, noting the toasts meanwhile: they fade within seconds.
    void pass(Millis span) {
        // The condition stays false, so the wait runs for the whole span and its time-out is the
        // normal end; that is why the result is ignored.
        std::ignore = waitUntil(
            [this] {
                noteToasts();
                return false;
            },
            span);
    }
    // Keeps each text once, in the order first seen. The list is not emptied between the steps of
    // a test, so a text from an earlier step still counts in a later check.
    void noteToasts() {
        for (const QString& text : Message::shown())
            if (!toasts_.contains(text))
                toasts_.append(text);
    }

    /// Every text that the pupil was shown: the popups and their message lines now, the toasts so far.
    QStringList told() {
        // Picks up the toasts on screen right now before the list is copied. Popups are read only
        // while open, so a test must ask before answerAll closes them.
        noteToasts();
        QStringList texts = toasts_;
        for (const Popup* popup : PopupManager::popups())
            texts << popup->message() << popup->validateMsg();
        return texts;
    }
    /// One of the texts was shown.
    ::testing::AssertionResult toldOneOf(const QStringList& texts) {
        // Compares whole texts, not parts of them, so the expected strings must equal the app's
        // wording exactly. On failure the result carries everything shown, which then appears in
        // the test's output.
        const QStringList shown = told();
        for (const QString& text : texts)
            if (shown.contains(text))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shown: " << shown.join(" | ").toStdString();
    }

    /// Closes every popup through its first button, as a pupil would.
    void answerAll() {
        // At most five rounds, so a popup that stays open or has neither of the two buttons cannot
        // hold the test in an endless loop.
        for (int i = 0; i < 5 && topPopup(); ++i) {
            Popup* popup = topPopup();
            // The password form stays for another try.
            if (popup->kind() == Popup::PASSWORD)
                break;
            // The confirming button is tried first and the cancelling one only if the popup lacks
            // it. The break below leaves just this loop over labels, not the loop over popups.
            for (const QString& label : {QStringLiteral("确定"), QStringLiteral("取消")})
                if (display::Button* button = popup->button(label)) {
                    ui().tap(*button);
                    break;
                }
            ui().settle();
        }
    }

    /// A new pupil through the form, which leads to school choice.
    void registerThrough(const QString& name) {
        // Stops once the form is filled. The tap that sends it is left to the caller, since in the
        // Register road that tap is the call to be spoiled.
        ASSERT_TRUE(tapInto(QStringLiteral("注册"), RegisterScreen::NAME));
        auto* form = shown<RegisterScreen>();
        ASSERT_TRUE(form);
        fill(*form->nameInput(), name);
        fill(*form->passwordInput(), PASSWORD);
    }

    SettingScreen& openSettings() {
        ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
        if (!app_.waitForScreen("SettingScreen"))
            throw std::runtime_error("the settings list did not open");
        return *shown<SettingScreen>();
    }
    // The index is the row's position in the settings list: the roads use 1 for the profile and 4
    // for joining a class, so a change in the list's order must be followed there.
    void tapSettingsRow(int index) {
        ui().tap(*openSettings().list().row(index)->labelField());
        ui().step(1s);
    }

    /// Taps the row of an area or school in a column of school choice.
    void tapArea(school::AreaList* column, const QString& name) {
        ASSERT_TRUE(column);
        for (school::SchoolItem* row : column->des())
            if (row->vo().name == name) {
                // Climbs from the row to the nearest scroll container around it, because a tap
                // reaches only what is in view.
                for (display::Sprite* up = row->parent(); up; up = up->parent())
                    if (auto* scroll = dynamic_cast<display::ScrollContainer*>(up)) {
                        // Puts the row 10 below the top edge, within the range the list can
                        // scroll. With a range of 300, a row at 500 gives 490 and is cut to 300,
                        // and a row at 4 gives -6 and is raised to 0.
                        scroll->setScrollY(std::clamp(row->y() - 10, 0.0, scroll->maxScrollY()));
                        break;
                    }
                ui().step(50ms);
                ui().tap(*row);
                ui().step(100ms);
                return;
            }
        // Reached only when no row bears the name, as a match returns from inside the loop.
        FAIL() << "no row " << name.toStdString();
    }
    school::SchoolMainScreen& schoolChoice() {
        auto* screen = shown<school::SchoolMainScreen>();
        if (!screen)
            throw std::runtime_error("not on school choice");
        return *screen;
    }
    void search(const QString& text) {
        searchSchools(ui(), schoolChoice().searchBar(), text);
        ui().settle();
    }
    // Takes the common base class because both the search on the main screen and the separate
    // result screen list their schools this way.
    static std::vector<QString> resultNames(const school::SchoolScreenBase& screen) {
        std::vector<QString> names;
        for (const school::ResultItem* row : screen.results().rows())
            names.push_back(row->vo().name);
        return names;
    }

    // Gives null when the list is not open or lacks the unit. reachWorkbookUnit asserts that it is
    // there; the steps after it use the pointer unchecked and so depend on the app staying on that
    // list.
    workbook::PracticeItem* workbookUnit() {
        auto* list = shown<workbook::PracticeQXScreen>();
        if (!list)
            return nullptr;
        for (workbook::PracticeItem* row : list->rows())
            if (row->vo().id == WORKBOOK_UNIT)
                return row;
        return nullptr;
    }

    /// Speaks the card's sentence into its recording; true once the card counts the recording.
    bool record(PracticeItem& card) {
        // Needs the practice screen to be open. The card is scrolled near the top so that its
        // record button can be tapped.
        display::ScrollContainer& list = *shown<PracticeScreen>()->list();
        list.setScrollY(std::clamp(card.y() - 20, 0.0, list.maxScrollY()));
        ui().step(100ms);
        // The count is read before the tap, so success means one more recording than before,
        // whatever the card held already.
        const int before = card.recordCount();
        // The sound is handed to the fake device before the button is tapped; 300 ms of silence
        // come ahead of the words so that their beginning is not missed.
        app_.sound().speak(joined({silence(300ms), synthesise(card.sentence().record)}));
        ui().tap(card.recordButton());
        ui().step(300ms);
        // Gives false after 30 s instead of failing, because the full-disk test expects a
        // recording that does not succeed.
        return waitUntil([&] { return card.recordCount() > before; }, 30s);
    }

    FaultyServer proxy_;
    /// Every toast noted so far.
    QStringList toasts_;
    /// The fault that the road's call met.
    Fault spoiledWith = Fault::None;
    /// What a road notes before its call, to compare with after it.
    std::optional<QString> noted;
};

/// The local rows of one table that the server has not stamped yet.
int unsentRows(const QString& table) {
    // NULL and 0 both mean not sent. The table's name is pasted into the statement, so it must
    // come from the test code itself.
    return int(DataManager::execute("SELECT * FROM " + table + " WHERE syncTime IS NULL OR syncTime = 0")
                   .rows.size());
}

// A set, so several log rows for one lesson count once and the result can be compared with the
// server's in one step.
std::set<qint64> localLessons() {
    std::set<qint64> ids;
    for (const Row& row : DataManager::execute("SELECT courseId FROM course_log").rows)
        ids.insert(row.integer("courseId"));
    return ids;
}

// Not filtered by pupil, which is enough as long as a test puts lessons on the server for one
// account only.
std::set<qint64> serverLessons() {
    std::set<qint64> ids;
    for (const server::Row& row : Journey::serverRows("SELECT courseId FROM course_log"))
        ids.insert(row.value("courseId").toLongLong());
    return ids;
}

const QStringList DOWNLOAD_FAILED{QStringLiteral("网络超时，请重新下载！")};
// Either text is accepted, since a synchronisation can fail by running out of time or by a bad
// answer.
const QStringList SYNC_FAILED{QStringLiteral("同步超时，请确认网络畅通再试。"),
                              QStringLiteral("数据同步失败！")};
const QString SYNC_DONE = QStringLiteral("数据同步成功！");
const QString NO_ANSWER = QStringLiteral("服务器没有响应");

/// A well-formed answer whose data is of the wrong kind.
bool wrongTypes(Fault fault) {
    // The other four faults, Drop, Stall, Truncate and ServerError, fall outside this group, and
    // the roads that ask this demand a particular message only for the ones named here.
    return fault == Fault::TextResults || fault == Fault::EmptyResults || fault == Fault::NullBody;
}

/// The JSON calls' waiting overlay ends a stall with its own toast.
void stallTold(Journey& t) {
    // Checks nothing for the other faults. Used by the school roads, where a stalled call has this
    // text as its visible end.
    if (t.spoiledWith == Fault::Stall) {
        EXPECT_TRUE(t.toldOneOf({NO_ANSWER}));
    }
}

// Any entry counts, even a single leftover file, so this also notices a package that was only
// partly unpacked.
bool textbookUnitOnDevice() {
    return !DataManager::getResourceDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}
bool workbookUnitOnDevice() {
    return !DataManager::getResourcePractice().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

// Ends on the unit list with the first unit not yet on the device; a unit already there would
// offer no download and the road's call would not be made.
void reachTextbookUnit(Journey& t) {
    t.logIn();
    ASSERT_FALSE(t.firstUnit().isDownload());
}
// The first tap opens the popup, the second starts the download. It serves as first try, as retry
// and as the random runs' attempt, so it expects the unit list with no popup left open.
void downloadTextbookUnit(Journey& t) {
    t.ui().tap(t.firstUnit());
    t.ui().step(300ms);
    t.ui().tap(QStringLiteral("下载"));
    t.ui().settle();
}
void textbookUnitNotThere(Journey& t) {
    EXPECT_TRUE(t.toldOneOf(DOWNLOAD_FAILED));
    // One popup may remain, the one that tells of the failure. A second would mean that the
    // progress popup is still open behind it.
    EXPECT_FALSE(PopupManager::popups().size() > 1u) << "the progress popup closed";
    EXPECT_FALSE(t.firstUnit().isDownload());
    EXPECT_FALSE(textbookUnitOnDevice()) << "nothing half written";
}
void textbookUnitThere(Journey& t) {
    // Waits for both signs, as the unit's mark and the closing of the popup need not come in the
    // same moment.
    EXPECT_TRUE(waitUntil([&] { return t.firstUnit().isDownload() && !PopupManager::isShowing(); }))
        << t.told().join("|").toStdString();
}

void reachWorkbookUnit(Journey& t) {
    t.logIn();
    // The login chose the textbook, so the workbook's book and unit information are put in place
    // by hand before the list that shows them is opened.
    StateManager::bookId = WORKBOOK_BOOK;
    UnitInfoData::updateUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
    ScreenManager::gotoScreen(workbook::PracticeQXScreen::NAME,
                              AppScreens::classOf(workbook::PracticeQXScreen::NAME));
    ASSERT_TRUE(t.app_.waitForScreen(workbook::PracticeQXScreen::NAME));
    ASSERT_TRUE(t.workbookUnit());
    // The lock stands for a unit that is not on the device; its disappearance is what
    // workbookUnitThere waits for.
    ASSERT_TRUE(t.workbookUnit()->lock().visible());
}
void downloadWorkbookUnit(Journey& t) {
    t.ui().tap(*t.workbookUnit());
    t.ui().step(300ms);
    t.ui().tap(QStringLiteral("下载"));
    t.ui().settle();
}
void workbookUnitNotThere(Journey& t) {
    EXPECT_TRUE(t.toldOneOf(DOWNLOAD_FAILED));
    // The lock must still show and the folder must be empty: either alone could hide a unit marked
    // wrongly or files left behind.
    EXPECT_TRUE(t.workbookUnit()->lock().visible());
    EXPECT_FALSE(workbookUnitOnDevice()) << "nothing half written";
}
void workbookUnitThere(Journey& t) {
    EXPECT_TRUE(waitUntil([&] { return !t.workbookUnit()->lock().visible() && !PopupManager::isShowing(); }))
        << t.told().join("|").toStdString();
}

/// Lesson 2 of the pupil, as another device sent it to the server.
void lessonFromAnotherDevice() {
    // Makes the account if needed, so this can run before any login and supplies the id that the
    // row belongs to.
    const qint64 pupil = Journey::makePupil();
    server::Store store(QDir(scratchDir().filePath("server")));
    // Written straight into the server's table. It shares curriculum, book and unit 1 with the
    // lesson practised on the device but is lesson 2, so the two cannot merge and a full
    // synchronisation gives {1, 2} on both sides.
    store.database().run(
        "INSERT INTO course_log (memberId, curriculumId, bookId, unitId, courseId, progress, "
        "listen, record, score, bestScore, createTime, syncTime) "
        "VALUES (?, 1, ?, 1, 2, 100, 1, 1, 90, 90, 1000, 1000)",
        {pupil, BOOK});
}

/// A lesson practised on this device and not sent yet, and one that another device sent to the server.
void reachSynchronisation(Journey& t) {
    // The server gets its lesson before the app logs in; logIn then finds the account already made
    // and reuses it.
    lessonFromAnotherDevice();
    t.logIn();
    PracticeLog::updateLessonLogs({.curriculumId = 1,
                                   .bookId = int(BOOK),
                                   .unitId = 1,
                                   .courseId = 1,
                                   .courseName = "I like dogs",
                                   .coursePage = "1",
                                   .listens = {1},
                                   .records = {1},
                                   .scores = {80},
                                   .lessonCount = 3});
    // Exactly one row waits: lesson 1, just written. This is the count that lessonsKept expects
    // again after a failure.
    ASSERT_EQ(unsentRows("course_log"), 1);
}
/// Either the synchronisation failed and the lesson waits to go up, or it really went both ways.
void lessonsKept(Journey& t) {
    // Gives the synchronisation time to report its end before the two outcomes are told apart.
    t.pass(35s);
    // A fault need not stop the synchronisation, but a message of success must be true: both sides
    // then have to hold both lessons.
    if (t.toldOneOf({SYNC_DONE})) {
        EXPECT_EQ(localLessons(), (std::set<qint64>{1, 2}));
        EXPECT_EQ(serverLessons(), (std::set<qint64>{1, 2}));
        return;
    }
    EXPECT_TRUE(t.toldOneOf(SYNC_FAILED));
    // Still one, so the row was neither deleted nor stamped as sent; both mistakes would give 0.
    EXPECT_EQ(unsentRows("course_log"), 1) << "the lesson is kept, to go up later";
    EXPECT_TRUE(localLessons().contains(1));
}
void lessonsBothWays(Journey& t) {
    // toldOneOf returns a gtest result that converts to bool only explicitly, hence the cast
    // inside the condition.
    EXPECT_TRUE(waitUntil([&] { return bool(t.toldOneOf({SYNC_DONE})); }, 20s))
        << t.told().join("|").toStdString();
    EXPECT_EQ(unsentRows("course_log"), 0);
    EXPECT_EQ(localLessons(), (std::set<qint64>{1, 2})) << "the other device's lesson came down";
    EXPECT_EQ(serverLessons(), (std::set<qint64>{1, 2}));
}

// Tries the login on the server's own account code, past the app and the proxy, so it tells which
// password really holds after a spoiled answer.
bool serverPasswordIs(const QString& password) {
    server::Store store(QDir(scratchDir().filePath("server")));
    return server::Accounts(store.database()).login(PUPIL, password).value.has_value();
}

// makePupil gives its account a school as well, so the count fits only the roads that register
// "pupil02" through the form: 0 before the choice, 1 after it.
size_t schoolsChosenOnServer() {
    return Journey::serverRows("SELECT * FROM account WHERE schoolName <> ''").size();
}

// A freshly registered pupil has no school yet, which is why the app leads here and not to the
// units.
void reachSchoolChoice(Journey& t) {
    t.registerThrough(QStringLiteral("pupil02"));
    t.ui().tap(QStringLiteral("注册"));
    ASSERT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME));
}

/// The third-grade book's tile opened on the book choice, for a pupil whose grade is stored.
void openThirdGradeBook(Journey& t) {
    // With grade 3 and class 1 stored, the grade screen shows its book tiles; the GradeChoice road
    // clears the same value to get the picker instead.
    KeyValueStore::named("GradeScreen").setValue("grade", QVariantList{3, 1});
    ScreenManager::gotoScreen(school::GradeScreen::NAME, KnownScreens::GradeScreen);
    ASSERT_TRUE(t.app_.waitForScreen(school::GradeScreen::NAME));
    auto* grade = t.shown<school::GradeScreen>();
    // Index 3 is used next, so at least four tiles must have been built.
    ASSERT_TRUE(waitUntil([&] { return grade->tiles().size() > 3u; }));
    auto& cover = *dynamic_cast<school::UpCopiesItem*>(grade->tiles()[3]->getChildAt(0));
    // Noted before the tap, so that the BookChoice road can compare it with the book on the device
    // and on the server.
    t.noted = QString::number(cover.vo().id);
    for (display::Sprite* up = cover.parent(); up; up = up->parent())
        if (auto* scroll = dynamic_cast<display::ScrollContainer*>(up)) {
            // The tile, not the cover inside it, gives the position, as a cover's own y is
            // relative to its tile.
            scroll->setScrollY(std::clamp(cover.parent()->y() - 10, 0.0, scroll->maxScrollY()));
            break;
        }
    t.ui().step(100ms);
    t.ui().tap(cover);
    ASSERT_TRUE(t.app_.waitForScreen(school::ChooseBookScreen::NAME));
}

// Gives 0 when the account is missing, which matches no noted book as long as real ids are not 0.
qint64 bookOnServer() {
    const auto rows = Journey::serverRows("SELECT bookId FROM account WHERE name = 'pupil02'");
    return rows.empty() ? 0 : rows.front().value("bookId").toLongLong();
}

void reachSchoolList(Journey& t) {
    reachSchoolChoice(t);
    t.tapArea(t.schoolChoice().leftColumn(), QStringLiteral("北京市"));
}

// Runs on the healthy server, before the road's own call is spoiled, and waits for the school list
// so that the result screen has its rows.
void reachSchoolResults(Journey& t) {
    reachSchoolList(t);
    t.tapArea(t.schoolChoice().rightColumn(), QStringLiteral("东城区"));
    t.letCallsEnd();
    ASSERT_TRUE(t.app_.waitForScreen(school::SchoolResultScreen::NAME));
}

// For each road, reach runs once, make under the fault, failed, then make again on the healed
// server, and done. So make must work from both states: the one reach leaves and whatever screen
// the fault left. Several of them therefore look at the current screen first.
const Road ROADS[] = {
    {.name = "Register",
     .call = "Student.register",
     .reach = [](Journey& t) { t.registerThrough(QStringLiteral("pupil02")); },
     .make =
         [](Journey& t) {
             t.ui().tap(QStringLiteral("注册"));
             t.ui().settle();
         },
     .failed =
         [](Journey& t) {
             EXPECT_EQ(t.app_.screen(), RegisterScreen::NAME);
             EXPECT_FALSE(StudentData::hasStudent()) << "nothing stored from a broken answer";
             // Only answers with data of the wrong kind must bring this message; for the other
             // faults the road asks just that the form stays and nothing is stored.
             if (wrongTypes(t.spoiledWith)) {
                 EXPECT_TRUE(t.toldOneOf({RegisterController::REGISTER_FAILED}));
             }
         },
     .done =
         [](Journey& t) {
             // The server may have made the account behind an answer that never arrived whole: the name is
             // then taken, and the pupil logs in with it.
             if (t.toldOneOf({QStringLiteral("该用户名已被注册，请换一个")})) {
                 ScreenManager::gotoScreen(LoginScreen::NAME);
                 ASSERT_TRUE(t.app_.waitForScreen(LoginScreen::NAME));
                 auto* screen = t.shown<LoginScreen>();
                 t.fill(*screen->nameInput(), QStringLiteral("pupil02"));
                 t.fill(*screen->passwordInput(), PASSWORD);
                 t.tapLogin();
             }
             EXPECT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME))
                 << t.app_.screen().toStdString();
             // Holds on both ways, by a new registration or by logging in to the account that the
             // first try had already made.
             EXPECT_EQ(StudentData::getStudent()->text("username"), "pupil02");
         }},
    {.name = "Login",
     .call = "Student.login",
     .reach =
         [](Journey& t) {
             // The account is made on the server only; the login itself is left to make, as it is
             // the call under test.
             Journey::makePupil();
             t.openLogin();
         },
     .make = [](Journey& t) { t.tapLogin(); },
     .failed =
         [](Journey& t) {
             EXPECT_EQ(t.app_.screen(), LoginScreen::NAME);
             EXPECT_FALSE(StudentData::hasStudent()) << "nothing stored from a broken answer";
             EXPECT_LE(StateManager::studentId, 0) << "nobody logged in";
             // A login that is not answered simply waits, with the screen open for another try.
             if (wrongTypes(t.spoiledWith)) {
                 EXPECT_TRUE(t.toldOneOf({LoginController::LOGIN_FAILED}));
             }
         },
     .done =
         [](Journey& t) {
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
             EXPECT_EQ(StudentData::getStudent()->text("username"), PUPIL);
         }},
    {.name = "LoginFollowUp",
     .call = "Student.get_student",
     .reach =
         [](Journey& t) {
             Journey::makePupil();
             t.openLogin();
         },
     .make =
         [](Journey& t) {
             // The login itself succeeds under this fault, so on the second round the app is
             // already at the units and has to go back. On the first round reach has filled the
             // form.
             if (t.app_.screen() != LoginScreen::NAME)
                 t.openLogin();
             t.tapLogin();
         },
     .failed =
         [](Journey& t) {
             // The login's own answer holds all that the units need.
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
             EXPECT_EQ(StudentData::getStudent()->text("username"), PUPIL);
         },
     .done =
         [](Journey& t) {
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
         }},
    {.name = "SchoolList",
     .call = "get_school",
     .reach = reachSchoolList,
     .make =
         [](Journey& t) {
             // A fault may have led to an empty result screen. The retry then returns to the
             // school choice and picks the city again, so that the district's row is there to tap.
             if (t.app_.screen() == school::SchoolResultScreen::NAME) {
                 ScreenManager::gotoScreen(school::SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
                 ASSERT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME));
                 t.tapArea(t.schoolChoice().leftColumn(), QStringLiteral("北京市"));
             }
             t.tapArea(t.schoolChoice().rightColumn(), QStringLiteral("东城区"));
         },
     .failed =
         [](Journey& t) {
             // An answer without schools may show as an empty list.
             if (t.app_.screen() == school::SchoolResultScreen::NAME)
                 EXPECT_TRUE(Journey::resultNames(*t.shown<school::SchoolResultScreen>()).empty());
             else
                 EXPECT_EQ(t.app_.screen(), school::SchoolMainScreen::NAME);
             stallTold(t);
             // Listing schools chooses none, so nothing may be stored yet.
             EXPECT_FALSE(SchoolData::getSchool());
         },
     .done =
         [](Journey& t) {
             ASSERT_TRUE(t.app_.waitForScreen(school::SchoolResultScreen::NAME))
                 << t.app_.screen().toStdString();
             EXPECT_FALSE(Journey::resultNames(*t.shown<school::SchoolResultScreen>()).empty());
         }},
    {.name = "SchoolSearch",
     .call = "get_school_auto",
     .reach = reachSchoolChoice,
     .make = [](Journey& t) { t.search(QStringLiteral("朝阳区")); },
     .failed =
         [](Journey& t) {
             EXPECT_EQ(t.app_.screen(), school::SchoolMainScreen::NAME);
             stallTold(t);
             // An empty list is required for every fault here, including answers whose data is of
             // the wrong kind.
             EXPECT_TRUE(Journey::resultNames(t.schoolChoice()).empty());
         },
     .done = [](Journey& t) { EXPECT_FALSE(Journey::resultNames(t.schoolChoice()).empty()); }},
    {.name = "SchoolChoice",
     .call = "set_school_info",
     .reach = reachSchoolResults,
     .make =
         [](Journey& t) {
             // When the first try already counted as success, the app is on the grade screen and
             // there is nothing to repeat; done then checks that choice.
             if (t.app_.screen() != school::SchoolResultScreen::NAME)
                 return;
             const auto names = Journey::resultNames(*t.shown<school::SchoolResultScreen>());
             ASSERT_FALSE(names.empty());
             t.ui().tap(names.front());
             t.answerPopup(QStringLiteral("确定"));
         },
     .failed =
         [](Journey& t) {
             // The answer's data matters not: "0" says that the server took the choice.
             if (t.app_.screen() == "GradeScreen") {
                 // The app moved on, so the server's own table must confirm that it took the
                 // school.
                 EXPECT_EQ(schoolsChosenOnServer(), 1u);
                 EXPECT_TRUE(SchoolData::getSchool());
                 return;
             }
             EXPECT_EQ(t.app_.screen(), school::SchoolResultScreen::NAME);
             stallTold(t);
             EXPECT_FALSE(SchoolData::getSchool()) << "nothing stored without the server's answer";
         },
     .done =
         [](Journey& t) {
             EXPECT_TRUE(t.app_.waitForScreen(QStringLiteral("GradeScreen")))
                 << t.app_.screen().toStdString();
             EXPECT_TRUE(SchoolData::getSchool());
             EXPECT_EQ(schoolsChosenOnServer(), 1u);
         }},
    {.name = "GradeChoice",
     .call = "Student.set_class",
     .reach = reachSchoolChoice,
     .make =
         [](Journey& t) {
             // Without a stored grade the screen offers the picker; the first try stores one, so
             // it has to be cleared again for the retry.
             KeyValueStore::named("GradeScreen").setValue("grade", QVariant());
             // The grade screen builds its picker afresh on a new visit.
             if (t.app_.screen() == school::GradeScreen::NAME) {
                 ScreenManager::gotoScreen(school::SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
                 ASSERT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME));
             }
             ScreenManager::gotoScreen(school::GradeScreen::NAME, KnownScreens::GradeScreen);
             ASSERT_TRUE(t.app_.waitForScreen(school::GradeScreen::NAME));
             // The picker appears some time after the screen does, so its presence is awaited
             // before its labels are tapped.
             ASSERT_TRUE(waitUntil([&] { return t.shown<school::GradeScreen>()->picker() != nullptr; }));
             t.ui().tap(QStringLiteral("三年级"));
             t.ui().step(100ms);
             t.ui().tap(QStringLiteral("三年级(1)班"));
             t.answerPopup(QStringLiteral("确定"));
         },
     .failed =
         [](Journey& t) {
             // The answer is not awaited: the grade on the device stands, and the real name comes next.
             EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{3, 1}));
             EXPECT_TRUE(t.shown<school::GradeScreen>()->form());
         },
     .done =
         [](Journey&) {
             // Asks the server itself, as the device would show the choice even if the call had
             // not arrived.
             const auto rows = Journey::serverRows("SELECT classNo FROM account WHERE name = 'pupil02'");
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows.front().value("classNo").toInt(), 1);
         }},
    {.name = "BookChoice",
     .call = "set_bookid",
     .reach = reachSchoolChoice,
     .make =
         [](Journey& t) {
             // The whole way from the grade screen is part of make, because the retry starts at
             // the units while the first try starts at the school choice.
             openThirdGradeBook(t);
             t.ui().tap(QStringLiteral("课本"));
             ASSERT_TRUE(t.app_.waitForScreen(UnitScreen::NAME));
         },
     .failed =
         [](Journey& t) {
             // The answer is not awaited: the study position on the device stands.
             EXPECT_EQ(t.app_.screen(), UnitScreen::NAME);
             // The id noted in openThirdGradeBook; both sides are compared as text because noted
             // holds a string.
             EXPECT_EQ(QString::number(StudentData::getStudent()->integer("bookId")), t.noted);
         },
     .done =
         [](Journey& t) {
             EXPECT_EQ(t.app_.screen(), UnitScreen::NAME);
             EXPECT_EQ(QString::number(bookOnServer()), t.noted);
         }},
    {.name = "ClassJoining",
     .call = "Student.bind_class",
     .reach =
         [](Journey& t) {
             t.logIn();
             t.tapSettingsRow(4);
             ASSERT_TRUE(t.app_.waitForScreen("classScreen"));
             t.fill(*t.shown<ClassScreen>()->input(), "310101");
             // Noted before the call, so failed can accept the old name as well as the new one.
             t.noted = StateManager::className;
         },
     .make =
         [](Journey& t) {
             t.ui().tap(QStringLiteral("确定"));
             t.ui().settle();
         },
     .failed =
         [](Journey& t) {
             EXPECT_EQ(t.app_.screen(), "classScreen");
             // The class is the one the server bound, or still the one before.
             EXPECT_TRUE(StateManager::className == t.noted || StateManager::className == "三年级(1)班")
                 << StateManager::className.value_or("").toStdString();
         },
     .done =
         [](Journey& t) {
             EXPECT_TRUE(t.toldOneOf({QStringLiteral("你已成功加入班级！")}));
             // Both the running state and the stored pupil must carry the class, so that it is
             // also there after a restart.
             EXPECT_EQ(StateManager::className, "三年级(1)班");
             EXPECT_EQ(StudentData::getStudent()->text("className"), "三年级(1)班");
         }},
    {.name = "TextbookUnitAddress",
     .call = "Student.download",
     .reach = reachTextbookUnit,
     .make = downloadTextbookUnit,
     .failed = textbookUnitNotThere,
     .done = textbookUnitThere},
    {.name = "TextbookUnitPackage",
     .call = "/packages/",
     .reach = reachTextbookUnit,
     .make = downloadTextbookUnit,
     .failed = textbookUnitNotThere,
     .done = textbookUnitThere},
    {.name = "WorkbookUnitAddress",
     .call = "download",
     .reach = reachWorkbookUnit,
     .make = downloadWorkbookUnit,
     .failed = workbookUnitNotThere,
     .done = workbookUnitThere},
    {.name = "WorkbookUnitPackage",
     .call = "/packages/",
     .reach = reachWorkbookUnit,
     .make = downloadWorkbookUnit,
     .failed = workbookUnitNotThere,
     .done = workbookUnitThere},
    {.name = "SynchroniseDown",
     .call = "Student.synchronize",
     .reach = reachSynchronisation,
     .make = [](Journey& t) { t.tapSync(); },
     .failed = lessonsKept,
     .done = lessonsBothWays},
    {.name = "SynchroniseUp",
     .call = "Student.synchronize_up",
     .reach = reachSynchronisation,
     .make = [](Journey& t) { t.tapSync(); },
     .failed = lessonsKept,
     .done = lessonsBothWays},
    {.name = "RealName",
     .call = "Student.set_nickname",
     .reach =
         [](Journey& t) {
             t.logIn();
             // Puts a name in memory that the server does not have yet; leaving the profile screen
             // then has something to send.
             StateManager::realname = REAL_NAME;
         },
     .make =
         [](Journey& t) {
             // After a fault the app may already be back at the settings, so the profile is opened
             // again only when it is not showing.
             if (t.app_.screen() != "profileScreen") {
                 t.tapSettingsRow(1);
                 ASSERT_TRUE(t.app_.waitForScreen("profileScreen"));
             }
             t.ui().tap(*t.ui().findByName("back"));
             t.ui().settle();
         },
     .failed =
         [](Journey& t) {
             EXPECT_TRUE(t.app_.waitForScreen("SettingScreen", 15s)) << t.app_.screen().toStdString();
             EXPECT_EQ(StateManager::realname, REAL_NAME) << "the name is not lost to a broken answer";
         },
     .done =
         [](Journey& t) {
             EXPECT_TRUE(t.app_.waitForScreen("SettingScreen")) << t.app_.screen().toStdString();
             EXPECT_EQ(StateManager::realname, REAL_NAME);
             // Checked only after a healthy answer; after a fault just the name in memory has to
             // survive.
             EXPECT_EQ(StudentData::getStudent()->text("realname"), REAL_NAME);
         }},
    {.name = "PasswordChange",
     .call = "Student.reset_password",
     .reach =
         [](Journey& t) {
             t.logIn();
             t.tapSettingsRow(1);
             ASSERT_TRUE(t.app_.waitForScreen("profileScreen"));
         },
     .make =
         [](Journey& t) {
             // answerAll leaves the password form open, so a retry reuses it; the button is tapped
             // only when no popup is showing.
             if (!t.topPopup()) {
                 t.ui().tap(QStringLiteral("修改密码"));
                 t.ui().settle();
             }
             Popup* form = t.topPopup();
             // Another popup on top, such as an error message, would not have the three inputs
             // used below.
             ASSERT_TRUE(form && form->kind() == Popup::PASSWORD);
             // The fields may still hold the first try's text: the old password, the new one and
             // its repetition.
             for (int i = 0; i < 3; ++i)
                 form->input(i)->setText({});
             t.fill(*form->input(0), PASSWORD);
             t.fill(*form->input(1), NEW_PASSWORD);
             t.fill(*form->input(2), NEW_PASSWORD);
             t.ui().tap(*form->button(QStringLiteral("确定")));
             t.ui().settle();
         },
     .failed =
         [](Journey& t) {
             // Its answer carries nothing but the number: a success says that the server changed it.
             if (t.toldOneOf({QStringLiteral("修改密码成功")}))
                 EXPECT_TRUE(serverPasswordIs(NEW_PASSWORD));
             else
                 EXPECT_TRUE(serverPasswordIs(PASSWORD) || serverPasswordIs(NEW_PASSWORD));
         },
     .done =
         [](Journey& t) {
             // A change that the server made behind a broken answer leaves the old password wrong now.
             EXPECT_TRUE(
                 t.toldOneOf({QStringLiteral("修改密码成功"), QStringLiteral("重置失败，请输入正确的密码")}));
             // Whichever message came, the new password must be the valid one in the end, whether
             // the first or the second try set it.
             EXPECT_TRUE(serverPasswordIs(NEW_PASSWORD));
         }},
};

// Journey already brings the test base class, so only gtest's parameter interface is added. The
// parameter is one road with one fault.
class ServerFaults : public Journey, public testing::WithParamInterface<std::tuple<Road, Fault>> {
protected:
    const Road& road() const { return std::get<0>(GetParam()); }
    Fault fault() const { return std::get<1>(GetParam()); }
};

// gtest finds this by its name and the type's namespace and prints the road's name in messages;
// otherwise it would dump the struct's bytes.
void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

std::string caseName(const testing::TestParamInfo<std::tuple<Road, Fault>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + faultName(std::get<1>(info.param));
}

TEST_P(ServerFaults, EachFaultEndsClearlyKeepsWhatWasThereAndARetryWorks) {
    road().reach(*this);
    // A fatal failure inside reach ends only the function it happens in, so it is asked for here;
    // otherwise the fault would be tested from the wrong screen.
    if (HasFatalFailure())
        return;
    // Set only after reach, so the way to the call runs on a healthy server. spoiledWith tells the
    // road's failed step which fault to judge by.
    proxy_.spoil(road().call, fault());
    spoiledWith = fault();
    road().make(*this);
    ui().step(1s);
    letCallsEnd();
    pass(35s);
    // A call made later, such as the upload after its pause, ends too.
    letCallsEnd();
    EXPECT_TRUE(spinUntil([&] { return proxy_.held() == 0; })) << "a call given up closes its connection";
    // Guards against an empty pass: if the app did not make the call, no fault was met and the
    // checks below would prove nothing.
    EXPECT_GT(proxy_.spoiled(road().call), 0)
        << "the call was made: " << proxy_.seen().join(" ").toStdString();
    road().failed(*this);
    // The server is healthy before the popups are answered, so a call set off by one of their
    // buttons is no longer spoiled.
    proxy_.heal();
    answerAll();
    road().make(*this);
    letCallsEnd();
    road().done(*this);
}

// Every road with every fault: 17 roads and 7 faults make 119 tests, each with an app of its own.
INSTANTIATE_TEST_SUITE_P(Calls, ServerFaults,
                         testing::Combine(testing::ValuesIn(ROADS), testing::ValuesIn(FAULTS)), caseName);

/// The rows of sentences that the device holds and has not sent yet.
std::set<qint64> unsentSentences() {
    std::set<qint64> ids;
    for (const Row& row :
         DataManager::execute("SELECT sentenceId FROM sentence_log WHERE syncTime IS NULL OR syncTime = 0")
             .rows)
        ids.insert(row.integer("sentenceId"));
    return ids;
}

// Compared with the device's unsent sentences noted beforehand, to show that each one arrived.
std::set<qint64> serverSentences() {
    std::set<qint64> ids;
    for (const server::Row& row : Journey::serverRows("SELECT sentenceId FROM sentence_log"))
        ids.insert(row.value("sentenceId").toLongLong());
    return ids;
}

/// A pupil's whole way with faults drawn at random, from a seed, at every call: each step is tried again
/// until it works, and in the end nothing is lost either way.
class RandomFaults : public Journey, public testing::WithParamInterface<quint64> {
protected:
    // High enough that a step hardly fails by chance. If four calls in ten are spoiled, a step of
    // two calls works in 0.6 x 0.6 = 36% of attempts, and 25 failures in a row have odds of about
    // 1 in 70,000.
    static constexpr int ATTEMPTS = 25;
    static constexpr double SHARE = 0.4;

    /// Tries the step until it holds, letting each attempt's calls end and answering what it showed.
    void untilDone(const char* step, const std::function<void()>& attempt,
                   const std::function<bool()>& done) {
        // The outcome is judged only after the attempt's calls have ended, and popups are answered
        // only when it was not yet done, so the next attempt starts from a usable screen.
        for (int i = 0; i < ATTEMPTS; ++i) {
            attempt();
            letCallsEnd();
            pass(35s);
            if (done())
                return;
            answerAll();
        }
        // This returns from untilDone only, so the test asks HasFatalFailure after the steps that
        // later ones build on. The seed in the message allows the same run again.
        FAIL() << step << " never worked with seed " << GetParam() << ": "
               << proxy_.seen().join(", ").toStdString();
    }
};

TEST_P(RandomFaults, APupilsWayEndsWholeAndLosesNothing) {
    // Makes the account and the other device's lesson directly on the server, so neither depends
    // on the faults that start with the next line.
    lessonFromAnotherDevice();
    proxy_.spoilAtRandom(GetParam(), SHARE, std::vector<Fault>(std::begin(FAULTS), std::end(FAULTS)));
    untilDone(
        "the login",
        [&] {
            openLogin();
            tapLogin();
        },
        [&] { return app_.waitForScreen(UnitScreen::NAME, 5s); });
    ASSERT_FALSE(HasFatalFailure());
    untilDone(
        "the unit download", [&] { downloadTextbookUnit(*this); },
        [&] { return firstUnit().isDownload() && !PopupManager::isShowing(); });
    ASSERT_FALSE(HasFatalFailure());

    // From here to the return to the units each step is tried once, while faults are still being
    // drawn.
    ui().tap(firstUnit());
    ASSERT_TRUE(app_.waitForScreen(CourseScreen::NAME));
    ui().tap(*shown<CourseScreen>()->items().front());
    ASSERT_TRUE(app_.waitForScreen(PracticeScreen::NAME));
    ASSERT_TRUE(record(*shown<PracticeScreen>()->cards().front()));
    ScreenManager::gotoScreen(UnitScreen::NAME);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME));
    // Taken before the synchronisation, which stamps the rows and so empties this set; afterwards
    // it says what must be on the server.
    const std::set<qint64> practised = unsentSentences();
    ASSERT_EQ(practised.size(), 1u);

    untilDone(
        "the synchronisation", [&] { tapSync(); }, [&] { return bool(toldOneOf({SYNC_DONE})); });
    EXPECT_TRUE(unsentSentences().empty()) << "every record went up";
    for (const qint64 sentence : practised)
        EXPECT_TRUE(serverSentences().contains(sentence));
    // Covers the practised lesson and any that came down. Lesson 2 is checked separately below,
    // because a lesson missing from the device would simply not be looped over.
    for (const qint64 lesson : localLessons())
        EXPECT_TRUE(serverLessons().contains(lesson)) << lesson;
    EXPECT_TRUE(localLessons().contains(2)) << "the other device's lesson came down";
}

/// The seeds of the random runs; ORALNEST_FAULT_SEEDS="11,12" runs others, as many as it names.
std::vector<quint64> faultSeeds() {
    // "11, 12" gives 11 and 12, as spaces are trimmed and empty parts skipped; a part that is no
    // number becomes 0. An unset or empty variable leaves the list empty and brings the eight
    // default seeds.
    std::vector<quint64> seeds;
    for (const QString& seed : qEnvironmentVariable("ORALNEST_FAULT_SEEDS").split(',', Qt::SkipEmptyParts))
        seeds.push_back(seed.trimmed().toULongLong());
    if (seeds.empty())
        seeds = {1, 2, 3, 4, 5, 6, 7, 8};
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFaults, testing::ValuesIn(faultSeeds()));

/// The app's data folder on a small file system of its own, which the test fills to the last byte and frees.
class FullDisk : public Journey {
public:
    // Passed to mount in its own notation. It must hold the app's data and an unpacked unit, as
    // the tests also download one, yet stay small enough to fill quickly.
    static constexpr const char* SIZE = "40m";
    static inline const QString TOO_LITTLE_SPACE = QStringLiteral("存储空间不足，请先清理空间！");
    static inline const QString RECORDS_FAILED = QStringLiteral("数据读写失败，请稍后再试");

    /// Writes a filler file until the file system takes no more.
    void fill() {
        // Within FullDisk this name hides Journey's fill, which types into an input; logIn and the
        // other inherited helpers still use that one.
        QFile filler(fillerPath());
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        // Large blocks fill most of the space fast, then smaller ones and single bytes take up the
        // rest that a larger block no longer fits.
        for (const qsizetype chunk : {qsizetype(1) << 20, qsizetype(4096), qsizetype(1)}) {
            const QByteArray block(chunk, 'x');
            // QFile buffers writes, so only the flush shows whether the file system took the
            // block. The loop ends at the first short write or failed flush.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        filler.close();
        // Confirms that the app's own storage folder is the full one, and not some other file
        // system.
        ASSERT_LT(StorageSpace::freeBytes(Folders::storage().path()), 4096);
    }
    void free() { ASSERT_TRUE(QFile::remove(fillerPath())); }

    /// Runs `FullDisk.DISABLED_nameInside` of this program in a new process whose data folder is a tmpfs in a
    /// private mount namespace, and fails when that test fails. Skips where the machine cannot make such a
    /// file system.
    static void runOnSmallDisk(const QString& name) {
        const QString scratch = scratchDir().filePath("small-disk-" + name);
        const QString data = scratch + "/data";
        ASSERT_TRUE(QDir().mkpath(data));
        // The child's runtime folder, which Qt wants private.
        QFile::setPermissions(scratch, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The shell takes the argument after the script as $0, here the data folder, and the rest
        // as the command to run. exec replaces the shell, so the command's exit code becomes the
        // process's own; 77 marks a failed mount.
        const QString mount =
            QStringLiteral("mount -t tmpfs -o size=%1 oralnest \"$0\" || exit 77; exec \"$@\"").arg(SIZE);
        // Being mapped to root in a new user namespace allows the mount without real privileges,
        // and the mount namespace keeps it invisible to other processes and ends it with the
        // child.
        QStringList arguments{"--user", "--map-root-user", "--mount", "sh", "-c", mount, data};
        // A trial run with a command that does nothing: if unshare is absent, refused or cannot
        // mount, the test is skipped, so a later failure comes from the test itself.
        if (QProcess::execute("unshare", arguments + QStringList{"true"}) != 0)
            GTEST_SKIP() << "no private mount namespace with a tmpfs here";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Hands the child its own scratch folder, whose "data" subfolder is the mount point, apart
        // from the one this process uses.
        environment.insert(SCRATCH_VARIABLE, scratch);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start("unshare",
                    arguments + QStringList{QCoreApplication::applicationFilePath(),
                                            "--gtest_also_run_disabled_tests",
                                            "--gtest_filter=FullDisk.DISABLED_" + name + "Inside"});
        // The exit status and code below are valid only once the process has ended.
        ASSERT_TRUE(spinUntil([&] { return child.state() == QProcess::NotRunning; }));
        // Checked besides the exit code, which says nothing reliable about a process that crashed.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }

private:
    // Lies in the app's storage folder, so the filler takes its space from the same file system
    // that the app writes to.
    static QString fillerPath() { return Folders::storage().filePath("filler"); }
};

TEST_F(FullDisk, UnitDownload) {
    // The argument must match the inner test's name without "DISABLED_" and "Inside"; by default a
    // gtest filter that selects nothing still ends with exit code 0.
    runOnSmallDisk("UnitDownload");
}

// Disabled so that an ordinary run leaves it out: it fills the disk under the data folder and
// belongs only in the child process that runOnSmallDisk starts.
TEST_F(FullDisk, DISABLED_UnitDownloadInside) {
    logIn();
    ui().tap(firstUnit());
    ui().step(300ms);
    ASSERT_TRUE(ui().find(QStringLiteral("下载"))) << "the free-space check passes on the empty disk";
    // Filled after the popup has passed its space check and before the download starts, so it is
    // the writing that fails and not the check.
    fill();
    ui().tap(QStringLiteral("下载"));
    // One popup without a progress bar means that the progress popup has closed and a message has
    // taken its place.
    ASSERT_TRUE(waitUntil([this] {
        return PopupManager::popups().size() == 1u && !topPopup()->progressBar();
    })) << told().join("|").toStdString();
    EXPECT_TRUE(toldOneOf({TOO_LITTLE_SPACE})) << "the pupil is told what to do";
    EXPECT_FALSE(firstUnit().isDownload());
    EXPECT_TRUE(DataManager::getResourceDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing half written";
    EXPECT_EQ(StudentData::getStudent()->text("username"), PUPIL) << "what the app had is kept";

    // Space is freed in the same running app, so the download must recover without a restart.
    free();
    answerAll();
    downloadTextbookUnit(*this);
    textbookUnitThere(*this);
}

TEST_F(FullDisk, WorkbookUnitDownload) {
    runOnSmallDisk("WorkbookUnitDownload");
}

TEST_F(FullDisk, DISABLED_WorkbookUnitDownloadInside) {
    reachWorkbookUnit(*this);
    ui().tap(*workbookUnit());
    ui().step(300ms);
    // As with the textbook unit, the popup is already open when the space runs out.
    fill();
    ui().tap(QStringLiteral("下载"));
    ASSERT_TRUE(waitUntil([this] {
        return PopupManager::popups().size() == 1u && !topPopup()->progressBar();
    })) << told().join("|").toStdString();
    EXPECT_TRUE(toldOneOf({TOO_LITTLE_SPACE}));
    EXPECT_TRUE(workbookUnit()->lock().visible());
    EXPECT_FALSE(workbookUnitOnDevice()) << "nothing half written";

    free();
    answerAll();
    downloadWorkbookUnit(*this);
    workbookUnitThere(*this);
}

TEST_F(FullDisk, PracticeAndSynchronisation) {
    runOnSmallDisk("PracticeAndSynchronisation");
}

TEST_F(FullDisk, DISABLED_PracticeAndSynchronisationInside) {
    lessonFromAnotherDevice();
    logIn();
    downloadTextbookUnit(*this);
    textbookUnitThere(*this);
    ui().tap(firstUnit());
    ASSERT_TRUE(app_.waitForScreen(CourseScreen::NAME));
    ui().tap(*shown<CourseScreen>()->items().front());
    ASSERT_TRUE(app_.waitForScreen(PracticeScreen::NAME));
    const std::vector<PracticeItem*> cards = shown<PracticeScreen>()->cards();
    // One card is recorded while there is space, the other on the full disk.
    ASSERT_GE(cards.size(), 2u);
    ASSERT_TRUE(record(*cards[0]));
    // The sentence saved with space left; the set is compared again after each failure and finally
    // looked for on the server.
    const std::set<qint64> kept = unsentSentences();
    ASSERT_EQ(kept.size(), 1u);

    fill();
    // Expected not to count a recording, so the result is dropped and the checks below judge what
    // the pupil is told.
    std::ignore = record(*cards[1]);
    // Either text will do, because the database or the sound file may be the first to find no
    // space.
    EXPECT_TRUE(toldOneOf({RECORDS_FAILED, QStringLiteral("录音保存失败")}));
    EXPECT_TRUE(StateManager::isPracticeEnabled) << "the cards are usable again";
    EXPECT_TRUE(cards[1]->recordButton().touchable());
    // Equality shows both that the first sentence survived and that no row of the failed second
    // one was left behind.
    EXPECT_EQ(unsentSentences(), kept) << "the sentence saved before is kept";
    answerAll();
    ScreenManager::gotoScreen(UnitScreen::NAME);
    ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME));
    // A second time, in case leaving the practice screen raised another popup, which would lie
    // over the sync button.
    answerAll();
    tapSync();
    pass(40s);
    EXPECT_TRUE(toldOneOf(SYNC_FAILED));
    // The unsent set and the empty server must agree: a row stamped here but absent there would
    // not be sent again.
    EXPECT_EQ(unsentSentences(), kept) << "nothing was stamped as sent";
    EXPECT_TRUE(serverSentences().empty());

    // The same unsent sentence must now go up and the other device's lesson come down, without
    // practising again.
    free();
    answerAll();
    tapSync();
    EXPECT_TRUE(waitUntil([&] { return bool(toldOneOf({SYNC_DONE})); }, 20s))
        << told().join("|").toStdString();
    EXPECT_TRUE(unsentSentences().empty());
    for (const qint64 sentence : kept)
        EXPECT_TRUE(serverSentences().contains(sentence));
    EXPECT_TRUE(localLessons().contains(2)) << "the other device's lesson came down";
}

} // namespace
} // namespace oralnest::test
