#include "account/class_screen.h"
#include "account/login_screen.h"
#include "account/register_screen.h"
#include "account/setting_screen.h"
#include "app/screens.h"
#include "platform/display/header.h"
#include "platform/display/scroll_container.h"
#include "platform/system/settings.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/practice_log.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "remote/dv_connect.h"
#include "remote/service_manager.h"
#include "school/school_screens.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/known_screens.h"
#include "shell/message.h"
#include "shell/user_header.h"
#include "support/app/journey.h"
#include "support/environment.h"
#include "support/net/faulty_server.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"
#include "workbook/practice_qx_screen.h"

namespace oralnest::test {
namespace {

const QString PUPIL = QStringLiteral("pupil01");
const QString PASSWORD = QStringLiteral("secret_1");
/// The sample course's first book, whose first unit is downloaded.
constexpr qint64 BOOK = 33;
/// The sample course's workbook book and its unit that is downloaded.
constexpr int WORKBOOK_BOOK = 74, WORKBOOK_UNIT = 7451;
const QString NEW_PASSWORD = QStringLiteral("better_2");

const Fault FAULTS[] = {Fault::Drop,        Fault::Stall,        Fault::Truncate, Fault::ServerError,
                        Fault::TextResults, Fault::EmptyResults, Fault::NullBody};

class ServerFaults;

/// One call that the app makes on a pupil's way, and how to see that it ended well or clearly.
struct Road {
    const char* name;
    /// The call as the faulty server names it.
    QString call;
    /// Leads the app, on a healthy server, to where the pupil makes the call.
    std::function<void(ServerFaults&)> reach;
    /// The pupil's action that makes the call.
    std::function<void(ServerFaults&)> make;
    /// After the call met its fault: what the pupil is told, and that nothing is lost or half done.
    std::function<void(ServerFaults&)> failed;
    /// After the same action on the healthy server: it did its job.
    std::function<void(ServerFaults&)> done;
};

/// The whole app against the local server behind a faulty server.
class ServerFaults : public AppJourney, public testing::WithParamInterface<std::tuple<Road, Fault>> {
public:
    ServerFaults() : proxy_(app_.serverAddress()) { Settings::setServer(proxy_.address()); }
    ~ServerFaults() override { Settings::setServer(app_.serverAddress()); }

    using AppJourney::answerPopup;
    using AppJourney::app_;
    using AppJourney::fill;
    using AppJourney::shown;
    using AppJourney::topPopup;
    using AppJourney::ui;

    const Road& road() const { return std::get<0>(GetParam()); }
    Fault fault() const { return std::get<1>(GetParam()); }

    /// A pupil whose account the server holds, with the book, class and school that lead to the units.
    static qint64 makePupil() {
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        auto made = accounts.registerPupil(PUPIL, PASSWORD);
        if (!made.value)
            made = accounts.login(PUPIL, PASSWORD);
        if (!made.value)
            throw std::runtime_error(made.refusal.toStdString());
        accounts.setBook(made.value->id, BOOK, 1, QStringLiteral("一年级下册"));
        accounts.setClass(made.value->id, 3, 2);
        accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
        return made.value->id;
    }

    static std::vector<server::Row> serverRows(const QString& sql, const QVariantList& values = {}) {
        server::Store store(QDir(scratchDir().filePath("server")));
        return store.database().query(sql, values);
    }

    void openLogin() {
        if (app_.screen() != LoginScreen::NAME) {
            ScreenManager::gotoScreen(LoginScreen::NAME);
            ASSERT_TRUE(app_.waitForScreen(LoginScreen::NAME));
        }
        auto* screen = shown<LoginScreen>();
        ASSERT_TRUE(screen);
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
    void logIn() {
        makePupil();
        openLogin();
        tapLogin();
        ASSERT_TRUE(app_.waitForScreen(UnitScreen::NAME)) << app_.screen().toStdString();
    }

    UnitItem& firstUnit() {
        auto* units = shown<UnitScreen>();
        if (!units || units->items().empty())
            throw std::runtime_error("no unit list");
        return *units->items().front();
    }

    void tapSync() {
        display::Button* sync = nullptr;
        for (auto* header : ui().all<display::Header>())
            if (!sync)
                sync = UserHeaderParts::syncButton(*header);
        ASSERT_TRUE(sync);
        ui().tap(*sync);
        ui().settle();
    }

    /// Lets every call in flight end, through its answer or a time-out.
    void letCallsEnd() {
        ASSERT_TRUE(waitUntil(
            [] {
                return ServiceManager::pendingCalls() == 0 && DVConnect::getInstance().pendingCalls() == 0;
            },
            200s))
            << "a call never ended";
        ui().step(1s);
    }

    /// Every text that the pupil was shown: popups and their message lines, toasts.
    QStringList told() const {
        QStringList texts = Message::shown();
        for (const Popup* popup : PopupManager::popups())
            texts << popup->message() << popup->validateMsg();
        return texts;
    }
    /// One of the texts was shown.
    ::testing::AssertionResult toldOneOf(const QStringList& texts) const {
        const QStringList shown = told();
        for (const QString& text : texts)
            if (shown.contains(text))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shown: " << shown.join(" | ").toStdString();
    }

    /// Closes every popup through its first button, as a pupil would.
    void answerAll() {
        for (int i = 0; i < 5 && topPopup(); ++i) {
            Popup* popup = topPopup();
            // The password form stays for another try.
            if (popup->kind() == Popup::PASSWORD)
                break;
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
    void tapSettingsRow(int index) {
        ui().tap(*openSettings().list().row(index)->labelField());
        ui().step(1s);
    }

    /// Taps the row of an area or school in a column of school choice.
    void tapArea(school::AreaList* column, const QString& name) {
        ASSERT_TRUE(column);
        for (school::SchoolItem* row : column->des())
            if (row->vo().name == name) {
                for (display::Sprite* up = row->parent(); up; up = up->parent())
                    if (auto* scroll = dynamic_cast<display::ScrollContainer*>(up)) {
                        scroll->setScrollY(std::clamp(row->y() - 10, 0.0, scroll->maxScrollY()));
                        break;
                    }
                ui().step(50ms);
                ui().tap(*row);
                ui().step(100ms);
                return;
            }
        FAIL() << "no row " << name.toStdString();
    }
    school::SchoolMainScreen& schoolChoice() {
        auto* screen = shown<school::SchoolMainScreen>();
        if (!screen)
            throw std::runtime_error("not on school choice");
        return *screen;
    }
    void search(const QString& text) {
        school::SearchItem& bar = schoolChoice().searchBar();
        if (!bar.input().visible())
            ui().tap(bar.icon());
        ui().settle();
        bar.input().setText({});
        ui().tap(bar.input());
        ui().type(text);
        ui().pressKey(Qt::Key_Return);
        ui().settle();
    }
    static std::vector<QString> resultNames(const school::SchoolScreenBase& screen) {
        std::vector<QString> names;
        for (const school::ResultItem* row : screen.results().rows())
            names.push_back(row->vo().name);
        return names;
    }

    workbook::PracticeItem* workbookUnit() {
        auto* list = shown<workbook::PracticeQXScreen>();
        if (!list)
            return nullptr;
        for (workbook::PracticeItem* row : list->rows())
            if (row->vo().id == WORKBOOK_UNIT)
                return row;
        return nullptr;
    }

    FaultyServer proxy_;
    /// What a road notes before its call, to compare with after it.
    std::optional<QString> noted;
};

/// The local rows of one table that the server has not stamped yet.
int unsentRows(const QString& table) {
    return int(DataManager::execute("SELECT * FROM " + table + " WHERE syncTime IS NULL OR syncTime = 0")
                   .rows.size());
}

std::set<qint64> localLessons() {
    std::set<qint64> ids;
    for (const Row& row : DataManager::execute("SELECT courseId FROM course_log").rows)
        ids.insert(row.integer("courseId"));
    return ids;
}

std::set<qint64> serverLessons() {
    std::set<qint64> ids;
    for (const server::Row& row : ServerFaults::serverRows("SELECT courseId FROM course_log"))
        ids.insert(row.value("courseId").toLongLong());
    return ids;
}

const QStringList DOWNLOAD_FAILED{QStringLiteral("网络超时，请重新下载！")};
const QStringList SYNC_FAILED{QStringLiteral("同步超时，请确认网络畅通再试。"),
                              QStringLiteral("数据同步失败！")};
const QString SYNC_DONE = QStringLiteral("数据同步成功！");
const QString NO_ANSWER = QStringLiteral("服务器没有响应");

bool textbookUnitOnDevice() {
    return !DataManager::getResourceDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}
bool workbookUnitOnDevice() {
    return !DataManager::getResourcePractice().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

void reachTextbookUnit(ServerFaults& t) {
    t.logIn();
    ASSERT_FALSE(t.firstUnit().isDownload());
}
void downloadTextbookUnit(ServerFaults& t) {
    t.ui().tap(t.firstUnit());
    t.ui().step(300ms);
    t.ui().tap(QStringLiteral("下载"));
    t.ui().settle();
}
void textbookUnitNotThere(ServerFaults& t) {
    EXPECT_TRUE(t.toldOneOf(DOWNLOAD_FAILED));
    EXPECT_FALSE(PopupManager::popups().size() > 1u) << "the progress popup closed";
    EXPECT_FALSE(t.firstUnit().isDownload());
    EXPECT_FALSE(textbookUnitOnDevice()) << "nothing half written";
}
void textbookUnitThere(ServerFaults& t) {
    EXPECT_TRUE(waitUntil([&] { return t.firstUnit().isDownload() && !PopupManager::isShowing(); }))
        << t.told().join("|").toStdString();
}

void reachWorkbookUnit(ServerFaults& t) {
    t.logIn();
    StateManager::bookId = WORKBOOK_BOOK;
    UnitInfoData::updateUnitInfoData({.name = QStringLiteral("一年级上册"), .id = UnitInfoData::ID});
    ScreenManager::gotoScreen(workbook::PracticeQXScreen::NAME,
                              AppScreens::classOf(workbook::PracticeQXScreen::NAME));
    ASSERT_TRUE(t.app_.waitForScreen(workbook::PracticeQXScreen::NAME));
    ASSERT_TRUE(t.workbookUnit());
    ASSERT_TRUE(t.workbookUnit()->lock().visible());
}
void downloadWorkbookUnit(ServerFaults& t) {
    t.ui().tap(*t.workbookUnit());
    t.ui().step(300ms);
    t.ui().tap(QStringLiteral("下载"));
    t.ui().settle();
}
void workbookUnitNotThere(ServerFaults& t) {
    EXPECT_TRUE(t.toldOneOf(DOWNLOAD_FAILED));
    EXPECT_TRUE(t.workbookUnit()->lock().visible());
    EXPECT_FALSE(workbookUnitOnDevice()) << "nothing half written";
}
void workbookUnitThere(ServerFaults& t) {
    EXPECT_TRUE(waitUntil([&] { return !t.workbookUnit()->lock().visible() && !PopupManager::isShowing(); }))
        << t.told().join("|").toStdString();
}

/// A lesson practised on this device and not sent yet, and one that another device sent to the server.
void reachSynchronisation(ServerFaults& t) {
    const qint64 pupil = ServerFaults::makePupil();
    {
        server::Store store(QDir(scratchDir().filePath("server")));
        store.database().run(
            "INSERT INTO course_log (memberId, curriculumId, bookId, unitId, courseId, progress, "
            "listen, record, score, bestScore, createTime, syncTime) "
            "VALUES (?, 1, ?, 1, 2, 100, 1, 1, 90, 90, 1000, 1000)",
            {pupil, BOOK});
    }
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
    ASSERT_EQ(unsentRows("course_log"), 1);
}
/// Either the synchronisation failed and the lesson waits to go up, or it really went both ways.
void lessonsKept(ServerFaults& t) {
    t.ui().step(35s);
    if (t.toldOneOf({SYNC_DONE})) {
        EXPECT_EQ(localLessons(), (std::set<qint64>{1, 2}));
        EXPECT_EQ(serverLessons(), (std::set<qint64>{1, 2}));
        return;
    }
    EXPECT_TRUE(t.toldOneOf(SYNC_FAILED));
    EXPECT_EQ(unsentRows("course_log"), 1) << "the lesson is kept, to go up later";
    EXPECT_TRUE(localLessons().contains(1));
}
void lessonsBothWays(ServerFaults& t) {
    EXPECT_TRUE(waitUntil([&] { return bool(t.toldOneOf({SYNC_DONE})); }, 20s))
        << t.told().join("|").toStdString();
    EXPECT_EQ(unsentRows("course_log"), 0);
    EXPECT_EQ(localLessons(), (std::set<qint64>{1, 2})) << "the other device's lesson came down";
    EXPECT_EQ(serverLessons(), (std::set<qint64>{1, 2}));
}

bool serverPasswordIs(const QString& password) {
    server::Store store(QDir(scratchDir().filePath("server")));
    return server::Accounts(store.database()).login(PUPIL, password).value.has_value();
}

size_t schoolsChosenOnServer() {
    return ServerFaults::serverRows("SELECT * FROM account WHERE schoolName <> ''").size();
}

void reachSchoolChoice(ServerFaults& t) {
    t.registerThrough(QStringLiteral("pupil02"));
    t.ui().tap(QStringLiteral("注册"));
    ASSERT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME));
}

void reachSchoolList(ServerFaults& t) {
    reachSchoolChoice(t);
    t.tapArea(t.schoolChoice().leftColumn(), QStringLiteral("北京市"));
}

void reachSchoolResults(ServerFaults& t) {
    reachSchoolList(t);
    t.tapArea(t.schoolChoice().rightColumn(), QStringLiteral("东城区"));
    t.letCallsEnd();
    ASSERT_TRUE(t.app_.waitForScreen(school::SchoolResultScreen::NAME));
}

const Road ROADS[] = {
    {.name = "Register",
     .call = "Student.register",
     .reach = [](ServerFaults& t) { t.registerThrough(QStringLiteral("pupil02")); },
     .make =
         [](ServerFaults& t) {
             t.ui().tap(QStringLiteral("注册"));
             t.ui().settle();
         },
     .failed =
         [](ServerFaults& t) {
             EXPECT_EQ(t.app_.screen(), RegisterScreen::NAME);
             EXPECT_FALSE(StudentData::hasStudent()) << "nothing stored from a broken answer";
         },
     .done =
         [](ServerFaults& t) {
             // The server may have made the account behind an answer that never arrived whole: the name is
             // then taken, and the pupil logs in with it.
             if (Message::shown().contains(QStringLiteral("该用户名已被注册，请换一个"))) {
                 ScreenManager::gotoScreen(LoginScreen::NAME);
                 ASSERT_TRUE(t.app_.waitForScreen(LoginScreen::NAME));
                 auto* screen = t.shown<LoginScreen>();
                 t.fill(*screen->nameInput(), QStringLiteral("pupil02"));
                 t.fill(*screen->passwordInput(), PASSWORD);
                 t.tapLogin();
             }
             EXPECT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME))
                 << t.app_.screen().toStdString();
             EXPECT_EQ(StudentData::getStudent()->text("username"), "pupil02");
         }},
    {.name = "Login",
     .call = "Student.login",
     .reach =
         [](ServerFaults& t) {
             ServerFaults::makePupil();
             t.openLogin();
         },
     .make = [](ServerFaults& t) { t.tapLogin(); },
     .failed =
         [](ServerFaults& t) {
             EXPECT_EQ(t.app_.screen(), LoginScreen::NAME);
             EXPECT_FALSE(StudentData::hasStudent()) << "nothing stored from a broken answer";
             EXPECT_LE(StateManager::studentId, 0) << "nobody logged in";
         },
     .done =
         [](ServerFaults& t) {
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
             EXPECT_EQ(StudentData::getStudent()->text("username"), PUPIL);
         }},
    {.name = "LoginFollowUp",
     .call = "Student.get_student",
     .reach =
         [](ServerFaults& t) {
             ServerFaults::makePupil();
             t.openLogin();
         },
     .make =
         [](ServerFaults& t) {
             if (t.app_.screen() != LoginScreen::NAME)
                 t.openLogin();
             t.tapLogin();
         },
     .failed =
         [](ServerFaults& t) {
             // The login's own answer holds all that the units need.
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
             EXPECT_EQ(StudentData::getStudent()->text("username"), PUPIL);
         },
     .done =
         [](ServerFaults& t) {
             EXPECT_TRUE(t.app_.waitForScreen(UnitScreen::NAME)) << t.app_.screen().toStdString();
         }},
    {.name = "SchoolList",
     .call = "get_school",
     .reach = reachSchoolList,
     .make =
         [](ServerFaults& t) {
             if (t.app_.screen() == school::SchoolResultScreen::NAME) {
                 ScreenManager::gotoScreen(school::SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
                 ASSERT_TRUE(t.app_.waitForScreen(school::SchoolMainScreen::NAME));
                 t.tapArea(t.schoolChoice().leftColumn(), QStringLiteral("北京市"));
             }
             t.tapArea(t.schoolChoice().rightColumn(), QStringLiteral("东城区"));
         },
     .failed =
         [](ServerFaults& t) {
             // An answer without schools may show as an empty list.
             if (t.app_.screen() == school::SchoolResultScreen::NAME)
                 EXPECT_TRUE(ServerFaults::resultNames(*t.shown<school::SchoolResultScreen>()).empty());
             else
                 EXPECT_EQ(t.app_.screen(), school::SchoolMainScreen::NAME);
             EXPECT_FALSE(SchoolData::getSchool());
         },
     .done =
         [](ServerFaults& t) {
             ASSERT_TRUE(t.app_.waitForScreen(school::SchoolResultScreen::NAME))
                 << t.app_.screen().toStdString();
             EXPECT_FALSE(ServerFaults::resultNames(*t.shown<school::SchoolResultScreen>()).empty());
         }},
    {.name = "SchoolSearch",
     .call = "get_school_auto",
     .reach = reachSchoolChoice,
     .make = [](ServerFaults& t) { t.search(QStringLiteral("朝阳区")); },
     .failed =
         [](ServerFaults& t) {
             EXPECT_EQ(t.app_.screen(), school::SchoolMainScreen::NAME);
             EXPECT_TRUE(ServerFaults::resultNames(t.schoolChoice()).empty());
         },
     .done = [](ServerFaults& t) { EXPECT_FALSE(ServerFaults::resultNames(t.schoolChoice()).empty()); }},
    {.name = "SchoolChoice",
     .call = "set_school_info",
     .reach = reachSchoolResults,
     .make =
         [](ServerFaults& t) {
             if (t.app_.screen() != school::SchoolResultScreen::NAME)
                 return;
             const auto names = ServerFaults::resultNames(*t.shown<school::SchoolResultScreen>());
             ASSERT_FALSE(names.empty());
             t.ui().tap(names.front());
             t.answerPopup(QStringLiteral("确定"));
         },
     .failed =
         [](ServerFaults& t) {
             // The answer's data matters not: "0" says that the server took the choice.
             if (t.app_.screen() == "GradeScreen") {
                 EXPECT_EQ(schoolsChosenOnServer(), 1u);
                 EXPECT_TRUE(SchoolData::getSchool());
                 return;
             }
             EXPECT_EQ(t.app_.screen(), school::SchoolResultScreen::NAME);
             EXPECT_FALSE(SchoolData::getSchool()) << "nothing stored without the server's answer";
         },
     .done =
         [](ServerFaults& t) {
             EXPECT_TRUE(t.app_.waitForScreen(QStringLiteral("GradeScreen")))
                 << t.app_.screen().toStdString();
             EXPECT_TRUE(SchoolData::getSchool());
             EXPECT_EQ(schoolsChosenOnServer(), 1u);
         }},
    {.name = "ClassJoining",
     .call = "Student.bind_class",
     .reach =
         [](ServerFaults& t) {
             t.logIn();
             t.tapSettingsRow(4);
             ASSERT_TRUE(t.app_.waitForScreen("classScreen"));
             t.fill(*t.shown<ClassScreen>()->input(), "310101");
             t.noted = StateManager::className;
         },
     .make =
         [](ServerFaults& t) {
             t.ui().tap(QStringLiteral("确定"));
             t.ui().settle();
         },
     .failed =
         [](ServerFaults& t) {
             EXPECT_EQ(t.app_.screen(), "classScreen");
             // The class is the one the server bound, or still the one before.
             EXPECT_TRUE(StateManager::className == t.noted || StateManager::className == "三年级(1)班")
                 << StateManager::className.value_or("").toStdString();
         },
     .done =
         [](ServerFaults& t) {
             EXPECT_TRUE(t.toldOneOf({QStringLiteral("你已成功加入班级！")}));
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
     .make = [](ServerFaults& t) { t.tapSync(); },
     .failed = lessonsKept,
     .done = lessonsBothWays},
    {.name = "SynchroniseUp",
     .call = "Student.synchronize_up",
     .reach = reachSynchronisation,
     .make = [](ServerFaults& t) { t.tapSync(); },
     .failed = lessonsKept,
     .done = lessonsBothWays},
    {.name = "PasswordChange",
     .call = "Student.reset_password",
     .reach =
         [](ServerFaults& t) {
             t.logIn();
             t.tapSettingsRow(1);
             ASSERT_TRUE(t.app_.waitForScreen("profileScreen"));
         },
     .make =
         [](ServerFaults& t) {
             if (!t.topPopup()) {
                 t.ui().tap(QStringLiteral("修改密码"));
                 t.ui().settle();
             }
             Popup* form = t.topPopup();
             ASSERT_TRUE(form && form->kind() == Popup::PASSWORD);
             for (int i = 0; i < 3; ++i)
                 form->input(i)->setText({});
             t.fill(*form->input(0), PASSWORD);
             t.fill(*form->input(1), NEW_PASSWORD);
             t.fill(*form->input(2), NEW_PASSWORD);
             t.ui().tap(*form->button(QStringLiteral("确定")));
             t.ui().settle();
         },
     .failed =
         [](ServerFaults& t) {
             // Its answer carries nothing but the number: a success says that the server changed it.
             if (t.toldOneOf({QStringLiteral("修改密码成功")}))
                 EXPECT_TRUE(serverPasswordIs(NEW_PASSWORD));
             else
                 EXPECT_TRUE(serverPasswordIs(PASSWORD) || serverPasswordIs(NEW_PASSWORD));
         },
     .done =
         [](ServerFaults& t) {
             // A change that the server made behind a broken answer leaves the old password wrong now.
             EXPECT_TRUE(
                 t.toldOneOf({QStringLiteral("修改密码成功"), QStringLiteral("重置失败，请输入正确的密码")}));
             EXPECT_TRUE(serverPasswordIs(NEW_PASSWORD));
         }},
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

std::string caseName(const testing::TestParamInfo<std::tuple<Road, Fault>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + faultName(std::get<1>(info.param));
}

TEST_P(ServerFaults, EachFaultEndsClearlyKeepsWhatWasThereAndARetryWorks) {
    road().reach(*this);
    if (HasFatalFailure())
        return;
    proxy_.spoil(road().call, fault());
    road().make(*this);
    ui().step(1s);
    letCallsEnd();
    ui().step(35s);
    EXPECT_GT(proxy_.spoiled(road().call), 0)
        << "the call was made: " << proxy_.seen().join(" ").toStdString();
    road().failed(*this);
    proxy_.heal();
    answerAll();
    road().make(*this);
    letCallsEnd();
    road().done(*this);
}

INSTANTIATE_TEST_SUITE_P(Calls, ServerFaults,
                         testing::Combine(testing::ValuesIn(ROADS), testing::ValuesIn(FAULTS)), caseName);

} // namespace
} // namespace oralnest::test
