/*
 * Tests the grade screen, mostly opened directly instead of through a school choice. The "grade"
 * value in the key-value store decides how it starts: with the book grid when a class is stored,
 * with the picker when none is. So the tests prepare that value, and any database rows or cover
 * entries, before opening the screen, then tap through it and compare the store, the pupil row and
 * StateManager. They also follow the back button, whose target depends on where the pupil came
 * from.
 */
#include "school_journey.h"

#include "content/cover_table.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "platform/system/key_value_store.h"
#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/student_data.h"
#include "shell/known_screens.h"

namespace oralnest::test {
namespace {

using namespace school;

// Holds the class under "grade" as a list of grade and class number, such as 2, 1 for 二年级(1)班. An
// invalid value means that no class is chosen.
KeyValueStore& gradeStore() {
    return KeyValueStore::named("GradeScreen");
}

class GradeJourney : public SchoolJourney {
protected:
    // The screen's name can change before its content is there, so this waits a second time, for
    // tiles or the picker. Either one ends the wait, as the stored grade decides which comes.
    void openGradeScreen() {
        ScreenManager::gotoScreen(GradeScreen::NAME, KnownScreens::GradeScreen);
        ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
        ASSERT_TRUE(waitUntil([this] { return !grade().tiles().empty() || grade().picker(); }));
        ui().step(100ms);
    }
    // Looks the screen up afresh on each call and dereferences the result, so call it only while
    // the grade screen is showing.
    GradeScreen& grade() { return *shown<GradeScreen>(); }

    // Tiles count from 0, and at() throws for an index past the end. The cover must remain the
    // tile's first child for this to find it.
    UpCopiesItem& cover(size_t tile) {
        return *dynamic_cast<UpCopiesItem*>(grade().tiles().at(tile)->getChildAt(0));
    }

    void tapCover(UpCopiesItem& item) {
        // scrollTo uses the y of the sprite it is given, so it gets the tile, whose y is its place
        // in the grid; the cover's own y is relative to the tile.
        scrollTo(*item.parent());
        ui().tap(item);
        ASSERT_TRUE(app_.waitForScreen(ChooseBookScreen::NAME));
    }
};

TEST_F(GradeJourney, ANewPupilPicksAClassAfterAChangeOfMindAndANameThatIsCutOnlyInTheQuestion) {
    registerPupil(QStringLiteral("pupil04"));
    gradeStore().setValue("grade", QVariantList{2, 2});
    openGradeScreen();
    EXPECT_FALSE(grade().picker()) << "a stored grade goes straight to the books";
    // Clears the stored class, then leaves and reopens the screen so that it decides again between
    // grid and picker. The detour through school choice also sets where back leads at the end of
    // the test.
    gradeStore().setValue("grade", QVariant());
    ScreenManager::gotoScreen(SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME));
    openGradeScreen();
    ASSERT_TRUE(grade().picker());
    EXPECT_FALSE(grade().gridShown());

    ui().tap(QStringLiteral("六年级"));
    // The chosen grade stands on the lighter skin; its text stays dark grey, as every row's.
    const auto* chosen = dynamic_cast<display::TextField*>(ui().find(QStringLiteral("六年级")));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->format().color, QColor(0x333333));
    display::ScrollContainer& classes = grade().picker()->classList();
    // Class 20 is far down the list, so the list is scrolled to its end before the row is tapped.
    classes.setScrollY(classes.maxScrollY());
    ui().step(100ms);
    ui().tap(QStringLiteral("六年级(20)班"));
    ASSERT_TRUE(topPopup());
    EXPECT_EQ(topPopup()->message(), "您选择的班级是:六年级(20)班");
    answerPopup(QStringLiteral("取消"));
    EXPECT_FALSE(gradeStore().value("grade").isValid()) << "cancel stores nothing";
    ui().tap(QStringLiteral("二年级"));
    EXPECT_FALSE(ui().find(QStringLiteral("六年级(20)班"))) << "a grade change clears the classes";
    ui().tap(QStringLiteral("二年级(1)班"));
    answerPopup(QStringLiteral("确定"));
    // Only the confirmed class is stored; the cancelled 6, 20 has left no trace.
    EXPECT_EQ(gradeStore().value("grade").toList(), (QVariantList{2, 1}));

    ASSERT_TRUE(grade().form());
    ui().tap(QStringLiteral("下一步"));
    EXPECT_FALSE(topPopup()) << "an empty name asks nothing";
    // Longer than eight characters, so the question shows 欧阳 with six 娜 and then "...", while the
    // pupil row gets the full text.
    const QString name = QStringLiteral("欧阳娜娜娜娜娜娜娜娜");
    fill(grade().form()->input(), name);
    ui().tap(QStringLiteral("下一步"));
    ASSERT_TRUE(topPopup());
    EXPECT_EQ(topPopup()->message(), "您的真实姓名是:欧阳娜娜娜娜娜娜...(无法修改)");
    answerPopup(QStringLiteral("确定"));
    EXPECT_EQ(StudentData::getStudent()->text("realname"), name) << "stored whole";
    EXPECT_FALSE(grade().tiles().empty());

    tapBack();
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME)) << "after school choice, back leads there";
}

TEST_F(GradeJourney, FromTheSettingsListBackReturnsThereAndASchoolChoiceAsksForTheGradeAgain) {
    registerPupil(QStringLiteral("pupil05"));
    // Lets the grid open without the picker now, and shows at the end that a school choice brings
    // the picker back although a class had been stored.
    gradeStore().setValue("grade", QVariantList{4, 3});
    ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));
    openGradeScreen();
    tapBack();
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"));

    ScreenManager::gotoScreen(SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME));
    tapBack();
    ASSERT_TRUE(app_.waitForScreen("SettingScreen"))
        << "from the settings list, school choice leads back there";
    ScreenManager::gotoScreen(SchoolMainScreen::NAME, KnownScreens::SchoolMainScreen);
    ASSERT_TRUE(app_.waitForScreen(SchoolMainScreen::NAME));
    auto* main = shown<SchoolMainScreen>();
    tapRow(main->leftColumn(), QStringLiteral("上海市"));
    // A municipality's districts stand in the right column, so any of them leads straight to the
    // school list.
    tapRow(main->rightColumn(), main->rightColumn()->des().front()->vo().name);
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME));
    ui().tap(resultNames(*shown<SchoolResultScreen>()).front());
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    ASSERT_TRUE(waitUntil([this] { return grade().picker() != nullptr; }))
        << "the picker shows again after every school choice";
}

TEST_F(GradeJourney, ABookIsChosenWithoutAPupilAndABookWithoutUnitsStartsAtUnitZero) {
    // A book of no grade, with no units: it comes first.
    DataManager::execute(
        "INSERT INTO book (id, curriculumId, name, sequence) VALUES (901, 1, 'Phonics', 99)");
    ASSERT_FALSE(StudentData::hasStudent());
    gradeStore().setValue("grade", QVariantList{1, 1});
    openGradeScreen();
    // Seven books plus the inserted one; the last test, which inserts none, counts 7.
    ASSERT_EQ(grade().tiles().size(), 8u);
    EXPECT_EQ(cover(0).vo().name, "Phonics");
    EXPECT_EQ(cover(1).vo().name, QStringLiteral("一年级上册"));
    EXPECT_EQ(cover(7).vo().name, QStringLiteral("六年级上册"));

    tapCover(cover(0));
    ui().tap(QStringLiteral("课本"));
    ASSERT_TRUE(app_.waitForScreen("UnitScreen"));
    const auto pupil = StudentData::getStudent();
    ASSERT_TRUE(pupil) << "a pupil row is made for the choice";
    EXPECT_EQ(pupil->integer("bookId"), 901);
    // Book 901 has no units to start with, so both the pupil row and StateManager get 0.
    EXPECT_EQ(pupil->integer("unitId"), 0);
    EXPECT_EQ(StateManager::unitId, 0);
    EXPECT_EQ(UnitInfoData::getUnitInfo(UnitInfoData::ID)->name, "Phonics");
    awaitReplies();
}

TEST_F(GradeJourney, TheWorkbookTileOpensTheWorkbookAndKeepsTheClassNumber) {
    registerPupil(QStringLiteral("pupil06"));
    // There is no WHERE, so every pupil row gets these values. The class number is set before the
    // book choice so that the check below can tell whether the choice overwrites it.
    DataManager::execute("UPDATE student SET classNo = '310101', realname = '张三'");
    gradeStore().setValue("grade", QVariantList{3, 1});
    openGradeScreen();
    UpCopiesItem& third = cover(3);
    const GradeVO book = third.vo();
    EXPECT_EQ(book.name, QStringLiteral("三年级上册"));
    tapCover(third);
    // Read from the database to learn which unit to expect: a book with units starts at the first
    // in this list.
    const Rows units = UnitData::getUnitList(book.id);
    ASSERT_FALSE(units.empty());
    ui().tap(QStringLiteral("练习"));
    ASSERT_TRUE(app_.waitForScreen("PracticeQXScreen"));
    const auto pupil = StudentData::getStudent();
    EXPECT_EQ(pupil->integer("bookId"), book.id);
    EXPECT_EQ(pupil->integer("curriculumId"), book.curriculumId);
    EXPECT_EQ(pupil->integer("unitId"), units.front().integer("id"));
    EXPECT_EQ(pupil->text("classNo"), "310101") << "choosing a book leaves the class alone";
    EXPECT_EQ(StateManager::bookName, book.name);
    awaitReplies();
}

TEST_F(GradeJourney, ABookWhoseCoverCannotBeLoadedStillGetsItsTile) {
    // Placed at the front, so a search from the start of the list meets this entry first. It is
    // added before the screen opens, because the covers are needed when the grid is built.
    ImgData::vos().insert(ImgData::vos().begin(),
                          ImgVO{.id = 74, .type = 0, .location = 1, .name = "gone.png"});
    gradeStore().setValue("grade", QVariantList{1, 1});
    ScreenManager::gotoScreen(GradeScreen::NAME, KnownScreens::GradeScreen);
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    // openGradeScreen() is not used here because its wait has no limit of its own; a cover that
    // fails to load may hold the grid back longer, so 20 seconds are allowed.
    ASSERT_TRUE(waitUntil([this] { return !grade().tiles().empty(); }, 20s))
        << "the grid does not wait forever";
    EXPECT_EQ(grade().tiles().size(), 7u);
    EXPECT_FALSE(cover(0).hasPicture());
    EXPECT_TRUE(ui().find(QStringLiteral("一年级上册")));
}

} // namespace
} // namespace oralnest::test
