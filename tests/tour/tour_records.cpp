// The records on the server's side, and on a second, empty device after the login.
#include "tour_run.h"

#include "account/setting_screen.h"
#include "platform/display/header.h"
#include "records/state_manager.h"
#include "server/store.h"
#include "shell/user_header.h"
#include "support/app/app_steps.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "textbook/home_screen.h"
#include "textbook/unit_screen.h"

namespace oralnest::tour {
namespace {

/// The number of the pupil's rows in a learning table of the server.
int serverRows(const QString& table, qint64 pupil) {
    // The count reads the server's stored rows directly, not what the app believes it has sent.
    server::Store store(QDir(test::scratchDir().filePath("tour-server")));
    // The table's name goes in as text because an SQL placeholder can only stand for a value; the
    // callers pass fixed names. The pupil's id is bound.
    const auto row = store.database().first(
        QString("SELECT COUNT(*) AS n FROM %1 WHERE memberId = ?").arg(table), {pupil});
    return row ? row->value("n").toInt() : 0;
}

} // namespace

// Starts on a screen whose header carries the button. The picture is taken while the success popup
// is still open, and the popup is closed last so that the caller can go on with the screen beneath
// it.
void Tour::synchronise(const QString& picture) {
    display::Button* sync = nullptr;
    // Headers without the button give null, so the search goes on until one has it; later headers
    // cannot replace the one found.
    for (display::Header* header : ui().all<display::Header>())
        if (!sync)
            sync = UserHeaderParts::syncButton(*header);
    need(sync, "the screen has no synchronisation button");
    tap(*sync);
    need(test::waitUntil([&] { return popupSays(QStringLiteral("数据同步成功！")); }),
         "the synchronisation did not succeed: " + ui().texts().join('|'));
    shoot(picture);
    test::answerPopup(ui(), QStringLiteral("确定"));
}

// The zero before and the rows after belong together: without the first check, rows already on the
// server would pass as the work of this synchronisation.
void Tour::synchronisation() {
    back();
    arrive(app().screen());
    tab(QStringLiteral("服务"), SettingScreen::NAME);
    tap(*shown<SettingScreen>().list().row(0)->labelField());
    arrive(HomeScreen::NAME);
    need(serverRows("course_log", StateManager::studentId) == 0, "the server has the lesson before any sync");

    synchronise("synchronised");
    for (const char* table : {"course_log", "course_log_day", "sentence_log"})
        need(serverRows(table, StateManager::studentId) > 0, QString("the server has no %1 rows").arg(table));
}

// Logs in with the first password, so it must run before `profileAndPassword` changes it, and
// after `footprint` has filled `footprintDiscs_`.
void Tour::secondDevice() {
    startDevice("device-2");
    arrive("loginScreen");
    shoot("second-device-login");
    test::logIn(app(), PUPIL, PASSWORD);
    arrive(UnitScreen::NAME, 60s);
    // The device started empty, so the name can only have come from the server.
    need(test::waitUntil([] { return StateManager::realname == REAL_NAME; }),
         "the real name did not come back");
    ui().step(1s);
    shoot("second-device-units");

    tab(QStringLiteral("服务"), SettingScreen::NAME);
    tap(*shown<SettingScreen>().list().row(0)->labelField());
    arrive(HomeScreen::NAME);
    if (ui().find(QStringLiteral("今天不提示")))
        tap(QStringLiteral("今天不提示"));
    need(shown<HomeScreen>().items().empty(), "the second device has a footprint before synchronising");
    shoot("second-device-footprint-empty");
    synchronise("second-device-synchronised");
    // The success popup does not prove that the list is filled, so the days get up to 5 seconds
    // more.
    need(test::waitUntil([this] { return !shown<HomeScreen>().items().empty(); }, 5s),
         "the footprint of the second device stays empty");
    need(ui().findContaining(QStringLiteral("Hello")), "the second device does not show the lesson");
    // The lesson's score travels with its day: the same level picture as on the first device.
    const QStringList discs = footprintDiscs();
    // The lists must agree in number and order too: discs a, b do not match b, a.
    need(discs == footprintDiscs_,
         QString("the second device's footprint shows the score discs (%1), not (%2)")
             .arg(discs.join(", "), footprintDiscs_.join(", ")));
    shoot("second-device-footprint");
}

} // namespace oralnest::tour
