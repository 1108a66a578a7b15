/*
 * Walks a signed-up pupil through the choice of a school, by columns or by search, and checks the
 * lists, the popups and the school that ends up stored. A confirmed school leads on to the grade
 * screen; an unanswered request must leave screen and stored school as they were. Server replies
 * come later than the tap that asks for them, so the tests wait for the replies or for the next
 * screen before they look.
 */
#include "school_journey.h"

#include "platform/system/settings.h"
#include "records/edition_data.h"
#include "server/store.h"
#include "shell/message.h"
#include "support/environment.h"

namespace oralnest::test {
namespace {

using namespace school;

class SearchJourney : public SchoolJourney {
protected:
    // Registering in the constructor puts the pupil in place before SetUp runs.
    SearchJourney() { registerPupil(QStringLiteral("pupil02")); }

    // Looks the screen up on each call, so the school main screen has to be the one shown.
    SchoolMainScreen& main() { return *shown<SchoolMainScreen>(); }
};

TEST_F(SearchJourney, ASearchTypedInChineseFindsSchoolsOfOtherAreasAndRecordsTheirOwnArea) {
    // The province tapped here differs from the one expected among the results, which shows that
    // the search is not limited to the chosen province. Its highlight is checked again after the
    // cancel.
    tapRow(main().leftColumn(), QStringLiteral("河北省"));

    search(main(), QStringLiteral("朝阳区"));
    EXPECT_FALSE(main().leftColumn()->visible());
    ASSERT_TRUE(main().results().visible());
    const std::vector<QString> found = resultNames(main());
    ASSERT_GE(found.size(), 2u);
    for (const QString& name : found)
        EXPECT_TRUE(name.contains(QStringLiteral("朝阳区"))) << name.toStdString();
    EXPECT_FALSE(main().results().txt().visible());
    EXPECT_TRUE(ui().find(QStringLiteral("北京市"))) << "each school shows its province";

    search(main(), {});
    EXPECT_TRUE(resultNames(main()).empty()) << "an empty search is sent, and finds nothing";
    // Fills the list again, so that the next empty list is the work of the search without a match.
    search(main(), QStringLiteral("朝阳区"));
    ASSERT_FALSE(resultNames(main()).empty());
    search(main(), QStringLiteral("火星"));
    EXPECT_TRUE(resultNames(main()).empty());
    EXPECT_TRUE(ui().find(ResultList::NONE_FOUND));
    // Ten characters and six more make 16; the field keeps the first 15.
    search(main(), QStringLiteral("一二三四五六七八九十一二三四五六"));
    EXPECT_EQ(main().searchBar().input().text().size(), 15) << "a 16th character does not go in";

    ui().tap(QStringLiteral("取消"));
    ui().settle();
    EXPECT_TRUE(main().leftColumn()->visible()) << "cancel brings back the columns";
    EXPECT_FALSE(main().results().visible());
    EXPECT_TRUE(rowNamed(*main().leftColumn(), QStringLiteral("河北省"))->highlighted());
    EXPECT_TRUE(main().searchBar().input().text().isEmpty());

    search(main(), QStringLiteral("朝阳区"));
    const ResultItem* chosen = main().results().rows().front();
    // A copy, because the tap and the popup lead to another screen while the ids and the name are
    // still needed below.
    const GetSchoolVO school = chosen->vo();
    ui().tap(*chosen);
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    EXPECT_EQ((std::array{SchoolInfo::provinceId, SchoolInfo::cityId, SchoolInfo::countyId}),
              (std::array{school.provinceId, school.cityId, school.countyId}))
        << "a school found by search brings its own area";
    EXPECT_EQ(SchoolInfo::schoolName, school.name);
}

TEST_F(SearchJourney, MarkupInASchoolNameIsShownAsText) {
    const QString name = QStringLiteral("<b>红星</b><img src=\"file:///etc/hosts\">小学");
    {
        // The inner block closes the store before the search is sent.
        server::Store store(QDir(scratchDir().filePath("server")));
        store.database().run(
            "INSERT INTO school (id, name, provinceId, cityId, countyId) VALUES (?, ?, 2, 36, 0)",
            {99999001, name});
    }
    search(main(), QStringLiteral("红星"));
    ASSERT_EQ(resultNames(main()), std::vector<QString>{name});
    EXPECT_TRUE(ui().find(name)) << "the name reads as typed, tags and all";
    ui().tap(name);
    ASSERT_TRUE(topPopup());
    EXPECT_EQ(topPopup()->message(), "您选择的学校是:" + cutName(name));
}

TEST_F(SearchJourney, OfflineAndWithoutAnAnswerNothingChangesAndTheChoiceWorksAfterwards) {
    tapRow(main().leftColumn(), QStringLiteral("北京市"));

    goOffline();
    tapRow(main().rightColumn(), QStringLiteral("东城区"));
    ASSERT_TRUE(topPopup());
    EXPECT_EQ(topPopup()->message(), "请打开网络连接！");
    answerPopup(QStringLiteral("确定"));
    EXPECT_EQ(app_.screen(), SchoolMainScreen::NAME);
    goOnline();

    {
        // The server's address is put back before this block ends, so no later request goes to a
        // silent server that is gone.
        const SilentServer silent;
        Settings::setServer(silent.address());
        tapRow(main().rightColumn(), QStringLiteral("东城区"));
        ui().step(11s);
        EXPECT_TRUE(Message::shown().contains(QStringLiteral("服务器没有响应")));
        EXPECT_EQ(app_.screen(), SchoolMainScreen::NAME) << "no answer changes nothing";
        Settings::setServer(app_.serverAddress());
    }

    tapRow(main().rightColumn(), QStringLiteral("东城区"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME));
    auto* list = shown<SchoolResultScreen>();
    const QString school = resultNames(*list).front();

    {
        const SilentServer silent;
        Settings::setServer(silent.address());
        ui().tap(school);
        answerPopup(QStringLiteral("确定"));
        ui().step(11s);
        EXPECT_EQ(app_.screen(), SchoolResultScreen::NAME);
        EXPECT_FALSE(SchoolData::getSchool()) << "nothing is stored without the server's answer";
        Settings::setServer(app_.serverAddress());
    }
    // Calls to the silent server may still be open after the message has shown. Waiting for none
    // to be pending keeps them from mixing with the repeated choice below.
    ASSERT_TRUE(waitUntil([] { return DVConnect::getInstance().pendingCalls() == 0; }, 200s));
    ui().tap(school);
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    EXPECT_EQ(SchoolData::getSchool()->name, school);
}

} // namespace
} // namespace oralnest::test
