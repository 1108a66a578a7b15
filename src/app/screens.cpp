/*
 * Ties screen ids to screen classes for the rest of the app. table() is the single source:
 * registrations() passes it on whole, and the lookups search it by id. sharedOrder() adds a second
 * list that holds only the order in which shared screens are made, and handDown() gives the shell
 * the few classes it needs without the shell having to include the screens themselves.
 */
#include "app/screens.h"

#include "account/class_screen.h"
#include "account/class_statement_screen.h"
#include "account/find_password_screen.h"
#include "account/login_screen.h"
#include "account/policy_page.h"
#include "account/profile_screen.h"
#include "account/register_screen.h"
#include "account/setting_screen.h"
#include "school/choose_book_screen.h"
#include "school/grade_screen.h"
#include "school/school_screens.h"
#include "shell/known_screens.h"
#include "textbook/book_screen.h"
#include "textbook/course_screen.h"
#include "textbook/home_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/result_screen.h"
#include "textbook/unit_screen.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/unit_paty15_screen.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty18_screen.h"
#include "workbook/unit_paty1_screen.h"
#include "workbook/unit_paty22_screen.h"
#include "workbook/unit_paty23_screen.h"
#include "workbook/unit_paty24_screen.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_paty2_screen.h"
#include "workbook/unit_paty3_screen.h"
#include "workbook/unit_paty4_screen.h"
#include "workbook/unit_paty5_screen.h"
#include "workbook/unit_paty6_screen.h"
#include "workbook/unit_paty7_screen.h"
#include "workbook/unit_result_screen.h"

namespace oralnest {
namespace {

// For a screen that is built for each showing: the false flag makes sharedClassOf() answer null
// for its id.
template <class S>
ScreenRegistration made(const QString& id) {
    return {id, &screenClassOf<S>(), false};
}

// For a screen that is built once and reused. Its id also belongs in the list of sharedOrder(),
// which is kept by hand and not derived from this flag.
template <class S>
ScreenRegistration shared(const QString& id) {
    return {id, &screenClassOf<S>(), true};
}

// In the order of registration. Screens made anew for each showing and shared screens, made once, alternate
// as the navigator's table has them.
std::vector<ScreenRegistration> table() {
    // Ids are compared exactly, including case, and their first letters vary: "loginScreen" but
    // "UnitScreen". Start-up requests "loginScreen", "SchoolMainScreen", "GradeScreen" and
    // "UnitScreen" by these strings, so renaming an entry means changing the requests too.
    return {
        shared<school::ChooseBookScreen>("ChooseBookScreen"),
        shared<workbook::PracticeLoginQXScreen>("PracticeLoginQXScreen"),
        shared<school::GradeScreen>("GradeScreen"),
        made<BookScreen>("bookScreen"),
        made<CourseScreen>("courseScreen"),
        made<PracticeScreen>("practiceScreen"),
        made<HomeScreen>("homeScreen"),
        made<ClassScreen>("classScreen"),
        made<LoginScreen>("loginScreen"),
        made<ProfileScreen>("profileScreen"),
        made<ResultScreen>("resultScreen"),
        shared<SettingScreen>("SettingScreen"),
        made<UnitScreen>("UnitScreen"),
        made<RegisterScreen>("registerScreen"),
        made<PolicyScreen>("policyScreen"),
        made<ClassStatementScreen>("classStatementScreen"),
        shared<workbook::UnitPaty15Screen>("UnitPaty15Screen"),
        shared<workbook::UnitPaty16Screen>("UnitPaty16Screen"),
        shared<workbook::UnitPaty17Screen>("UnitPaty17Screen"),
        shared<workbook::UnitPaty18Screen>("UnitPaty18Screen"),
        shared<workbook::UnitPaty22Screen>("UnitPaty22Screen"),
        shared<workbook::UnitPaty23Screen>("UnitPaty23Screen"),
        shared<workbook::UnitPaty24Screen>("UnitPaty24Screen"),
        shared<workbook::UnitPaty25Screen>("UnitPaty25Screen"),
        shared<workbook::PracticeQXScreen>("PracticeQXScreen"),
        shared<workbook::PracticePartyScreen>("PracticePartyScreen"),
        shared<workbook::UnitPaty1Screen>("UnitPaty1Screen"),
        shared<workbook::UnitPaty2Screen>("UnitPaty2Screen"),
        shared<workbook::UnitPaty3Screen>("UnitPaty3Screen"),
        shared<workbook::UnitPaty4Screen>("UnitPaty4Screen"),
        shared<workbook::UnitPaty5Screen>("UnitPaty5Screen"),
        shared<workbook::UnitPaty6Screen>("UnitPaty6Screen"),
        shared<workbook::UnitPaty7Screen>("UnitPaty7Screen"),
        shared<workbook::UnitResultScreen>("UnitResultScreen"),
        shared<FindPasswordScreen>("FindPasswordScreen"),
        shared<school::SchoolMainScreen>("SchoolMainScreen"),
        shared<school::ChooseSchoolScreen>("ChooseSchoolScreen"),
        shared<school::SchoolResultScreen>("SchoolResultScreen"),
    };
}

} // namespace

// This order differs from the table's: SettingScreen is made first here, while the table opens
// with ChooseBookScreen. Both name the same shared screens, so a new one has to be entered in both
// places.
std::vector<const ScreenClass*> AppScreens::sharedOrder() {
    static const QStringList ids{
        "SettingScreen",      "UnitPaty15Screen",    "UnitPaty16Screen",      "UnitPaty17Screen",
        "UnitPaty18Screen",   "UnitPaty22Screen",    "UnitPaty23Screen",      "UnitPaty24Screen",
        "UnitPaty25Screen",   "GradeScreen",         "PracticeLoginQXScreen", "ChooseBookScreen",
        "PracticeQXScreen",   "PracticePartyScreen", "UnitPaty1Screen",       "UnitPaty2Screen",
        "UnitPaty3Screen",    "UnitPaty4Screen",     "UnitPaty5Screen",       "UnitPaty6Screen",
        "UnitPaty7Screen",    "UnitResultScreen",    "FindPasswordScreen",    "SchoolMainScreen",
        "ChooseSchoolScreen", "SchoolResultScreen"};
    std::vector<const ScreenClass*> order;
    // An id that the table lacks is skipped without a message, which makes the result shorter; a
    // misspelt name shows up only as a screen missing from the order.
    for (const QString& id : ids)
        if (const ScreenClass* screenClass = classOf(id))
            order.push_back(screenClass);
    return order;
}

std::vector<ScreenRegistration> AppScreens::registrations() {
    return table();
}

// Builds the table anew for each call and returns the first match. The returned pointer comes from
// screenClassOf() and not from the temporary table, so it does not dangle when the table is gone.
const ScreenClass* AppScreens::classOf(const QString& id) {
    for (const ScreenRegistration& registration : table())
        if (registration.id == id)
            return registration.screenClass;
    return nullptr;
}

// Null has two meanings here: the id is unknown, or its screen is made for each showing.
// "SettingScreen" gives its class, while "loginScreen" gives null although classOf() finds one.
const ScreenClass* AppScreens::sharedClassOf(const QString& id) {
    for (const ScreenRegistration& registration : table())
        if (registration.id == id)
            return registration.shared ? registration.screenClass : nullptr;
    return nullptr;
}

// StartUp calls this before ScreenManager::init(). The four ids must stay in the table, since a
// lookup that fails would store a null class without any error.
void AppScreens::handDown() {
    KnownScreens::SchoolMainScreen = classOf("SchoolMainScreen");
    KnownScreens::SettingScreen = classOf("SettingScreen");
    KnownScreens::PracticePartyScreen = classOf("PracticePartyScreen");
    KnownScreens::GradeScreen = classOf("GradeScreen");
}

} // namespace oralnest
