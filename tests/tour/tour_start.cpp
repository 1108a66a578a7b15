// The first start and a new pupil's choices: registration, school, grade and class, real name, book.
#include "tour_run.h"

#include "account/policy_page.h"
#include "account/register_screen.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_input.h"
#include "platform/display/web_view.h"
#include "records/state_manager.h"
#include "school/choose_book_screen.h"
#include "school/grade_screen.h"
#include "school/grade_vo.h"
#include "school/school_screens.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"

namespace oralnest::tour {
namespace {

using namespace school;

/// The book that the pupil chooses: its workbook unit holds every kind of exercise.
const QString BOOK = QStringLiteral("一年级上册");

// A missing column and a missing name both give null, so the caller needs one check for the two.
// The first row of that name wins.
SchoolItem* rowNamed(const AreaList* column, const QString& name) {
    if (column)
        for (SchoolItem* row : column->des())
            if (row->vo().name == name)
                return row;
    return nullptr;
}

} // namespace

// The device's data folder is empty, so no pupil is stored and the app has to open on the login.
void Tour::firstStart() {
    startDevice("device-1");
    arrive("loginScreen");
    needConfirmPanel(QStringLiteral("登录"));
    shoot("login");
}

// The agreement is visited before anything is typed, because the way back brings a new form. The
// pupil made here is the one whom all later logins and server counts refer to.
void Tour::registration() {
    tap(QStringLiteral("注册"));
    arrive(RegisterScreen::NAME);
    needConfirmPanel(QStringLiteral("注册"));
    shoot("register");

    tap(RegisterScreen::AGREEMENT);
    arrive(PolicyScreen::NAME);
    display::WebView* web = shown<PolicyScreen>().webView();
    // An empty title and "about:blank" both mean that the page has not loaded yet. The view itself
    // is tested first, so a missing one fails here instead of being read.
    need(web && test::spinUntil([&] { return !web->title().isEmpty() && web->title() != "about:blank"; }),
         "the service agreement does not load");
    ui().step(500ms);
    shoot("agreement");
    back();
    arrive(RegisterScreen::NAME);

    // The form is built anew on the way back.
    auto& form = shown<RegisterScreen>();
    fill(*form.nameInput(), PUPIL);
    fill(*form.passwordInput(), PASSWORD);
    tap(QStringLiteral("注册"));
    arrive(SchoolMainScreen::NAME);
    // The id is what `synchronisation` later counts the server's rows by.
    need(StateManager::studentId > 0, "no pupil was stored");
}

// Goes from province to city on one screen, then to district, school list and confirmation. Each
// level is filled by the choice before it, so the taps cannot change places.
void Tour::schoolChoice() {
    const auto tapRow = [this](const AreaList* column, const QString& name) {
        // The row is looked up at the moment of the tap, since a column gets its rows from the
        // choice made before.
        SchoolItem* row = rowNamed(column, name);
        need(row, "no row " + name);
        // A long column reaches past the window, so the row is brought into view before it is
        // tapped.
        test::scrollIntoView(ui(), *row);
        tap(*row);
    };
    auto& provinces = shown<SchoolMainScreen>();
    shoot("school-provinces");
    tapRow(provinces.leftColumn(), QStringLiteral("河北省"));
    shoot("school-cities");
    tapRow(provinces.rightColumn(), QStringLiteral("石家庄市"));
    arrive(ChooseSchoolScreen::NAME);
    auto& districts = shown<ChooseSchoolScreen>();
    shoot("school-districts");
    need(districts.rightColumn()->boundsIn(nullptr).right() <= options_.size.width() + 1,
         "the right column runs past the window");
    need(districts.rightColumn() && !districts.rightColumn()->des().empty(), "the city has no districts");
    // The district is taken by its place, not by a fixed name, so the tour does not depend on how
    // the city's districts are called.
    tapRow(districts.rightColumn(), districts.rightColumn()->des().front()->vo().name);
    awaitReplies();
    arrive(SchoolResultScreen::NAME);
    auto& schools = shown<SchoolResultScreen>();
    need(!schools.results().rows().empty(), "the district lists no school");
    shoot("school-list");

    test::searchSchools(ui(), schools.searchBar(), QStringLiteral("朝阳区"));
    awaitReplies();
    need(!schools.results().rows().empty(), "the search found nothing");
    shoot("school-search");
    // Cancelling leaves the search, so the school chosen next is the first of whatever list shows
    // then.
    tap(QStringLiteral("取消"));

    tap(*schools.results().rows().front());
    need(!PopupManager::popups().empty(), "choosing a school asks nothing");
    shoot("school-confirm");
    test::answerPopup(ui(), QStringLiteral("确定"));
    awaitReplies();
    arrive(GradeScreen::NAME);
}

// Grade, class, real name and books all show on the one `GradeScreen`, so `grade` serves
// throughout. The step leaves that screen open with its books, where `bookChoice` begins.
void Tour::gradeClassAndName() {
    auto& grade = shown<GradeScreen>();
    need(grade.picker(), "the grade screen offers no grades");
    shoot("grade");
    tap(QStringLiteral("一年级"));
    tap(QStringLiteral("一年级(1)班"));
    shoot("class-confirm");
    test::answerPopup(ui(), QStringLiteral("确定"));
    // The form is asked for only after the class is confirmed, and tested before its input is
    // filled.
    need(grade.form(), "the real-name form does not show");
    fill(grade.form()->input(), REAL_NAME);
    needConfirmPanel(QStringLiteral("下一步"));
    need(standsOn(grade.form()->input(), TextureManager::INPUT_BG),
         "the real name's input is not on the inputs' skin");
    shoot("real-name");
    tap(QStringLiteral("下一步"));
    test::answerPopup(ui(), QStringLiteral("确定"));
    // `secondDevice` later expects this same name back from the server.
    need(StateManager::realname == REAL_NAME, "the real name was not kept");
    ui().step(500ms);
    shoot("books");
}

void Tour::bookChoice() {
    UpCopiesItem* chosen = nullptr;
    // The books sit among other children of each grade's tile, so the cast picks them out. There
    // is no early exit: were two books to bear the name, the last would be chosen.
    for (const GradeItem* tile : shown<GradeScreen>().tiles())
        for (int i = 0; i < tile->numChildren(); ++i)
            if (auto* book = dynamic_cast<UpCopiesItem*>(tile->getChildAt(i));
                book && book->vo().name == BOOK)
                chosen = book;
    need(chosen, "no book " + BOOK);
    test::scrollIntoView(ui(), *chosen);
    // The id is read before the tap, because the tap leads to another screen and the tile may not
    // outlive this one.
    const int bookId = chosen->vo().id;
    tap(*chosen);
    arrive(ChooseBookScreen::NAME);
    shoot("textbook-or-workbook");
    tap(QStringLiteral("课本"));
    arrive("UnitScreen");
    awaitReplies();
    // Compared only after the replies are in, so an answer from the server that changed the book
    // would show here.
    need(StateManager::bookId == bookId, "the book was not kept");
}

} // namespace oralnest::tour
