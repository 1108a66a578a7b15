/*
 * Walks a new pupil through school choice in the running app: area, school, grade, class, real
 * name and book. After each stage it compares what the screens show with what SchoolInfo,
 * SchoolData, StudentData, StateManager and the key-value store hold. The first test ends by
 * restarting into SecondDevice, which signs in as the same pupil from an empty data folder and
 * expects the choices back, so the two must be changed together. The last test takes the longer
 * way through a province and checks what going back keeps and what it resets.
 */
#include "school_journey.h"

#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "records/edition_data.h"
#include "records/student_data.h"
#include "shell/message.h"
#include "support/environment.h"

namespace oralnest::test {
namespace {

using namespace school;

// Both ChoiceJourney tests register this name, and SecondDevice signs in with it after the
// restart.
const QString PUPIL = QStringLiteral("pupil01");

class ChoiceJourney : public SchoolJourney {
protected:
    /// From the grade screen's picker through the real-name form to the book grid.
    void pickGradeClassAndName(const QString& grade, const QString& classLabel, const QString& name) {
        auto* screen = shown<GradeScreen>();
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->picker()) << "no grade is stored yet";
        // The classes offered depend on the grade, so the grade goes first and the step lets its
        // classes appear before one is tapped.
        ui().tap(grade);
        ui().step(100ms);
        ui().tap(classLabel);
        ASSERT_TRUE(topPopup());
        EXPECT_EQ(topPopup()->message(), "您选择的班级是:" + classLabel);
        answerPopup(QStringLiteral("确定"));
        // Picker, form and grid are stages of one GradeScreen, so the pointer from the start still
        // serves and only the part it holds changes.
        ASSERT_TRUE(screen->form());
        EXPECT_TRUE(ui().find(GradeScreen::PROFILE_TITLE));
        fill(screen->form()->input(), name);
        ui().tap(QStringLiteral("下一步"));
        ASSERT_TRUE(topPopup());
        answerPopup(QStringLiteral("确定"));
        EXPECT_FALSE(screen->form());
        EXPECT_TRUE(ui().find(GradeScreen::TITLE));
    }
};

TEST_F(ChoiceJourney, AMunicipalityLeadsToItsSchoolsThenGradeClassNameAndBookAndASecondDeviceGetsThemBack) {
    registerPupil(PUPIL);
    auto* main = shown<SchoolMainScreen>();
    ASSERT_TRUE(main);
    EXPECT_TRUE(ui().find(SchoolScreenBase::TITLE));
    // The tap should do nothing, so there is no event to wait for; a whole second passes to let an
    // unwanted screen change show itself.
    tapBack();
    ui().step(1s);
    EXPECT_EQ(app_.screen(), SchoolMainScreen::NAME) << "after the registration there is no way back";

    tapRow(main->leftColumn(), QStringLiteral("北京市"));
    EXPECT_TRUE(rowNamed(*main->leftColumn(), QStringLiteral("北京市"))->highlighted());
    tapRow(main->rightColumn(), QStringLiteral("东城区"));
    // The schools come from the server, so the list is read only after no call is pending.
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME)) << "a municipality has no district step";
    auto* list = shown<SchoolResultScreen>();
    const std::vector<QString> schools = resultNames(*list);
    ASSERT_EQ(schools.size(), 2u);
    for (const QString& name : schools)
        EXPECT_TRUE(name.startsWith(QStringLiteral("东城区"))) << name.toStdString();

    ui().tap(schools[0]);
    ASSERT_TRUE(topPopup());
    // The question shows the name cut by cutName, while the stored name further down is compared
    // with the whole one.
    EXPECT_EQ(topPopup()->message(), "您选择的学校是:" + cutName(schools[0]));
    // The result list stays open after this answer, which is why the same row can be tapped again
    // below.
    answerPopup(QStringLiteral("重新选择"));
    EXPECT_EQ(SchoolInfo::schoolName, SchoolInfo::NO_SCHOOL) << "choosing again changes nothing";
    EXPECT_FALSE(SchoolData::getSchool());

    ui().tap(schools[0]);
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    EXPECT_EQ(SchoolData::getSchool()->name, schools[0]);
    EXPECT_EQ(StudentData::getStudent()->text("schoolName"), schools[0]);
    // 北京市 is area 2. Without a district step the county stays 0, whereas the province journey
    // below ends with 4, the city's id and the district's id.
    EXPECT_EQ(SchoolInfo::provinceId, 2);
    EXPECT_EQ(SchoolInfo::countyId, 0);

    pickGradeClassAndName(QStringLiteral("三年级"), QStringLiteral("三年级(5)班"), QStringLiteral("李小明"));
    // The class is stored as two numbers, grade then class, not as its label: 三年级(5)班 becomes 3,
    // 5.
    EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{3, 5}));
    EXPECT_EQ(StudentData::getStudent()->text("realname"), QStringLiteral("李小明"));
    EXPECT_EQ(StateManager::realname, QStringLiteral("李小明"));

    auto* grade = shown<GradeScreen>();
    ASSERT_FALSE(grade->tiles().empty());
    const auto* first = dynamic_cast<UpCopiesItem*>(grade->tiles().front()->getChildAt(0));
    ASSERT_TRUE(first);
    // Taken as a copy before the tap, because the cover belongs to a screen that the next steps
    // leave.
    const GradeVO book = first->vo();
    ui().tap(*first);
    ASSERT_TRUE(app_.waitForScreen(ChooseBookScreen::NAME));
    EXPECT_TRUE(ui().find(QStringLiteral("课本")));
    EXPECT_TRUE(ui().find(QStringLiteral("练习")));
    ui().tap(QStringLiteral("课本"));
    ASSERT_TRUE(app_.waitForScreen("UnitScreen"));
    // The calls must finish before the restart below: the second device starts empty and can get
    // the book only from the server.
    awaitReplies();
    EXPECT_EQ(StateManager::bookId, book.id);
    EXPECT_EQ(StudentData::getStudent()->integer("bookId"), book.id);
    EXPECT_EQ(UnitInfoData::getUnitInfo(UnitInfoData::ID)->name, book.name);

    // Must stay the last step, as the test it starts relies on the school, class, name and book
    // chosen above. The name is given without its DISABLED_ prefix.
    EXPECT_TRUE(app_.restartInto("SecondDevice", "LoginBringsBackSchoolClassNameAndBook"));
}

/// A second device: a data folder of its own, and the same server.
struct EmptyDevice {
    EmptyDevice() {
        Folders::setDataDir(scratchDir().filePath("second-device"));
        Folders::storage().mkpath(".");
        Folders::documents().mkpath(".");
        KeyValueStore::reset();
    }
};

// Bases are constructed in the order listed, so EmptyDevice moves the data folder before
// SchoolJourney is built. In the other order the journey would be set up while the first device's
// folder was still in use.
class SecondDevice : public EmptyDevice, public SchoolJourney {};

// GoogleTest skips names starting with DISABLED_ in an ordinary run. That is needed here, since
// the login works only after the first ChoiceJourney test has registered the pupil and made the
// choices.
TEST_F(SecondDevice, DISABLED_LoginBringsBackSchoolClassNameAndBook) {
    ASSERT_EQ(app_.screen(), "loginScreen");
    ASSERT_FALSE(StudentData::hasStudent());
    const auto inputs = ui().all<display::TextInput>();
    ASSERT_GE(inputs.size(), 2u);
    fill(*inputs[0], PUPIL);
    fill(*inputs[1], PASSWORD);
    // More than one sprite can show this text, so all are collected and the last one found is
    // tapped.
    const auto labels =
        ui().findAll([](const display::Sprite& s) { return s.shownText() == QStringLiteral("登录"); });
    ui().tap(*labels.back());
    ASSERT_TRUE(app_.waitForScreen("UnitScreen")) << app_.screen().toStdString();
    // Waited for rather than compared at once, so the name may arrive after the unit screen has
    // opened; the checks below come after that wait.
    ASSERT_TRUE(waitUntil([] { return StateManager::realname == QStringLiteral("李小明"); }));
    EXPECT_TRUE(SchoolInfo::schoolName.startsWith(QStringLiteral("东城区")));
    EXPECT_TRUE(SchoolData::getSchool()->name->startsWith(QStringLiteral("东城区")));
    EXPECT_EQ(KeyValueStore::named("GradeScreen").value("grade").toList(), (QVariantList{3, 5}));
    // The id chosen on the first device is not handed over by the restart, so the test asks only
    // for a real id that agrees with StateManager.
    EXPECT_GT(StudentData::getStudent()->integer("bookId"), 0);
    EXPECT_EQ(StudentData::getStudent()->integer("bookId"), StateManager::bookId);
}

TEST_F(ChoiceJourney, AProvinceGoesThroughCityAndDistrictAndBackKeepsThePlace) {
    registerPupil(PUPIL);
    auto* main = shown<SchoolMainScreen>();
    tapRow(main->leftColumn(), QStringLiteral("北京市"));
    tapRow(main->leftColumn(), QStringLiteral("河北省"));
    // Adds one for each highlighted row. After 北京市 and then 河北省 the sum must be 1: a sum of 2
    // would mean the old highlight stayed, 0 that none was set.
    int highlighted = 0;
    for (const SchoolItem* row : main->leftColumn()->des())
        highlighted += row->highlighted();
    EXPECT_EQ(highlighted, 1) << "the highlight moves";
    const SchoolItem* city = rowNamed(*main->rightColumn(), QStringLiteral("石家庄市"));
    ASSERT_TRUE(city);
    const int cityId = city->vo().id;
    tapRow(main->rightColumn(), QStringLiteral("石家庄市"));
    ASSERT_TRUE(app_.waitForScreen(ChooseSchoolScreen::NAME));

    auto* districts = shown<ChooseSchoolScreen>();
    EXPECT_EQ(districts->provinceId(), 4);
    ASSERT_TRUE(districts->leftColumn()->rowOf(cityId));
    EXPECT_TRUE(districts->leftColumn()->rowOf(cityId)->highlighted()) << "the city comes preselected";
    ASSERT_FALSE(districts->rightColumn()->des().empty()) << "with its districts listed";
    // A copy, because its name and id are needed again after this screen has been left and
    // reopened.
    const SchoolVO district = districts->rightColumn()->des().front()->vo();
    tapRow(districts->rightColumn(), district.name);
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME));
    auto* list = shown<SchoolResultScreen>();
    const std::vector<QString> areaSchools = resultNames(*list);
    EXPECT_EQ(areaSchools.size(), 2u);
    search(*list, QStringLiteral("朝阳区"));
    EXPECT_NE(resultNames(*list), areaSchools);
    ui().tap(QStringLiteral("取消"));
    ui().settle();
    EXPECT_EQ(resultNames(*list), areaSchools) << "cancel brings back the area's schools";

    tapBack();
    ASSERT_TRUE(app_.waitForScreen(ChooseSchoolScreen::NAME));
    // The pointer from the first visit is used again here and below, so the test counts on the
    // screen object outliving a change of screen.
    ASSERT_TRUE(districts->leftColumn()->rowOf(cityId));
    EXPECT_TRUE(districts->leftColumn()->rowOf(cityId)->highlighted()) << "the same city, still chosen";
    ASSERT_FALSE(districts->rightColumn()->des().empty());
    EXPECT_EQ(districts->rightColumn()->des().front()->vo().id, district.id);

    // The search is left open on purpose. Back then goes to the main screen without a cancel, so
    // the next visit has to put the columns back itself.
    search(*districts, QStringLiteral("朝阳区"));
    EXPECT_FALSE(districts->leftColumn()->visible());
    tapBack();
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME));
    tapRow(main->leftColumn(), QStringLiteral("河北省"));
    tapRow(main->rightColumn(), QStringLiteral("石家庄市"));
    ASSERT_TRUE(app_.waitForScreen(ChooseSchoolScreen::NAME));
    EXPECT_TRUE(districts->leftColumn()->visible()) << "a new visit starts with the columns, not old results";
    EXPECT_FALSE(districts->results().visible());
    EXPECT_FALSE(districts->searchBar().input().visible());

    tapRow(districts->rightColumn(), district.name);
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME));
    const QString school = resultNames(*shown<SchoolResultScreen>()).front();
    ui().tap(school);
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    EXPECT_EQ((std::array{SchoolInfo::provinceId, SchoolInfo::cityId, SchoolInfo::countyId}),
              (std::array{4, cityId, district.id}))
        << "a school of an area keeps the area chosen in the lists";
    EXPECT_EQ(SchoolData::getSchool()->name, school);

    tapBack();
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME))
        << "the grade screen's back leads to school choice";
}

} // namespace
} // namespace oralnest::test
