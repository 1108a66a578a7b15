/*
 * Checks the rules behind going back, without a window: the history of requested screens, the step
 * chosen by the header button or the back key, and the double press that ends the app. The rules
 * take plain values, times included, so each test passes in a situation and compares the answer.
 */
#include "shell/back_rules.h"
#include "shell/screen_history.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;

ScreenHistory historyOf(const QStringList& ids) {
    ScreenHistory history;
    for (const QString& id : ids)
        history.request(id, false);
    return history;
}

TEST(ScreenHistory, MovesForwardRequestsToTheEndAndCutsAfterABackTarget) {
    ScreenHistory history = historyOf({"UnitScreen", "courseScreen", "practiceScreen"});
    // A screen requested again moves to the end and is not listed twice, so its predecessor
    // becomes practiceScreen.
    history.request("courseScreen", false);
    EXPECT_THAT(history.entries(), ElementsAre("UnitScreen", "practiceScreen", "courseScreen"));
    EXPECT_EQ(history.before("courseScreen"), "practiceScreen");
    history.request("courseScreen", false);
    EXPECT_EQ(history.before("courseScreen"), "practiceScreen");

    // With true the request is a step back: the target stays and everything after it is dropped.
    history.request("UnitScreen", true);
    EXPECT_THAT(history.entries(), ElementsAre("UnitScreen"));
    EXPECT_EQ(history.before("UnitScreen"), std::nullopt);

    ScreenHistory grade = historyOf({"GradeScreen"});
    // A back target that the history does not hold is not added, and nothing is cut.
    grade.request("SchoolMainScreen", true);
    EXPECT_THAT(grade.entries(), ElementsAre("GradeScreen"));
    EXPECT_EQ(grade.before("SchoolMainScreen"), std::nullopt);
}

TEST(BackRules, HeaderAndKeyChooseTheirTargets) {
    const std::optional<QString> none;
    const struct {
        NavigationPlace place;
        bool gradeBackSeen;
        BackStep header, key;
    } cases[] = {
        {{"UnitPaty4Screen", "PracticePartyScreen", true},
         true,
         BackStep::AskToLeaveExercise,
         BackStep::ToPartList},
        {{"GradeScreen", none}, true, BackStep::ToSchoolChoice, BackStep::Nothing},
        {{"GradeScreen", "loginScreen"}, true, BackStep::ToSchoolChoice, BackStep::ToSchoolChoice},
        {{"GradeScreen", "SettingScreen"}, true, BackStep::ToBackTarget, BackStep::ToBackTarget},
        {{"SchoolMainScreen", "SettingScreen"}, false, BackStep::ToSettings, BackStep::Exit},
        {{"SchoolMainScreen", "GradeScreen"}, true, BackStep::ToSettings, BackStep::ToBackTarget},
        {{"courseScreen", "UnitScreen"}, true, BackStep::ToBackTarget, BackStep::ToBackTarget},
        {{"profileScreen", none}, true, BackStep::Nothing, BackStep::Nothing},
        {{"UnitScreen", "courseScreen"}, true, BackStep::ToBackTarget, BackStep::Exit},
        {{none, none}, true, BackStep::Nothing, BackStep::Exit},
    };
    // The header step depends on the place alone, while the key also takes gradeBackSeen. The two
    // may differ for one place: UnitScreen with a back target goes back by the header but exits by
    // the key.
    for (const auto& [place, gradeBackSeen, header, key] : cases) {
        const std::string where = place.current.value_or("(none)").toStdString();
        EXPECT_EQ(headerBackStep(place), header) << where;
        EXPECT_EQ(backKeyStep(place, gradeBackSeen), key) << where;
    }
}

TEST(ExitPresses, TwoPressesWithinTheWindowEndTheApp) {
    using Outcome = ExitPresses::Outcome;
    ExitPresses presses;
    EXPECT_EQ(presses.press(1000ms, 2000ms), Outcome::ShowHint);
    // 2999 - 1000 = 1999 ms, just inside the window.
    EXPECT_EQ(presses.press(2999ms, 2000ms), Outcome::Exit);

    ExitPresses slow;
    slow.press(1000ms, 2000ms);
    // Exactly 2000 ms is too late. This press counts as a new first one, so 4999 is again 1999 ms
    // after it and exits.
    EXPECT_EQ(slow.press(3000ms, 2000ms), Outcome::ShowHint);
    EXPECT_EQ(slow.press(4999ms, 2000ms), Outcome::Exit);

    ExitPresses interrupted;
    interrupted.press(1000ms, 2000ms);
    interrupted.reset();
    EXPECT_EQ(interrupted.press(1500ms, 2000ms), Outcome::ShowHint);
}

} // namespace
} // namespace oralnest
