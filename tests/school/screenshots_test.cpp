/*
 * Goes through school choice once for each phone size and saves a picture at each stage. Only the
 * picture's size is checked; the look is left to a person. The stages form one journey, so a step
 * that fails to reach its screen affects the pictures after it.
 */
#include "school_journey.h"

#include "platform/system/key_value_store.h"

#include <QImage>

namespace oralnest::test {
namespace {

using namespace school;

struct Phone {
    QSize size;
    QString tag;
};

/// Every school screen on two phones, saved for a look.
class SchoolScreenshots : public SchoolJourney, public testing::WithParamInterface<Phone> {
protected:
    SchoolScreenshots() : SchoolJourney(GetParam().size) {}

    // The 600 ms give popups and screen changes time to settle. The tag in the name keeps one
    // phone's pictures from overwriting another's.
    void shoot(const QString& name) {
        ui().step(600ms);
        const QString path = ui().screenshot(name + "-" + GetParam().tag);
        const QImage shot(path);
        EXPECT_EQ(shot.size(), GetParam().size) << name.toStdString();
    }
};

TEST_P(SchoolScreenshots, EveryScreen) {
    registerPupil(QStringLiteral("pupil03"));
    auto* main = shown<SchoolMainScreen>();
    tapRow(main->leftColumn(), QStringLiteral("河北省"));
    shoot("school-main");

    search(*main, QStringLiteral("朝阳区"));
    shoot("school-search");
    // The search results have to go before a row of the columns can be tapped again.
    ui().tap(QStringLiteral("取消"));

    tapRow(main->rightColumn(), QStringLiteral("石家庄市"));
    ASSERT_TRUE(app_.waitForScreen(ChooseSchoolScreen::NAME));
    shoot("school-districts");

    auto* districts = shown<ChooseSchoolScreen>();
    tapRow(districts->rightColumn(), districts->rightColumn()->des().front()->vo().name);
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(SchoolResultScreen::NAME));
    shoot("school-list");

    ui().tap(resultNames(*shown<SchoolResultScreen>()).front());
    // Taken while the question is still open, so the answer must come after it.
    shoot("school-confirm");
    answerPopup(QStringLiteral("确定"));
    awaitReplies();
    ASSERT_TRUE(app_.waitForScreen(GradeScreen::NAME));
    ui().tap(QStringLiteral("四年级"));
    shoot("grade-picker");

    ui().tap(QStringLiteral("四年级(2)班"));
    answerPopup(QStringLiteral("确定"));
    shoot("grade-name");

    fill(shown<GradeScreen>()->form()->input(), QStringLiteral("王小红"));
    ui().tap(QStringLiteral("下一步"));
    answerPopup(QStringLiteral("确定"));
    shoot("grade-books");

    ui().tap(*shown<GradeScreen>()->tiles().front());
    ASSERT_TRUE(app_.waitForScreen(ChooseBookScreen::NAME));
    shoot("book-choice");
}

INSTANTIATE_TEST_SUITE_P(Phones, SchoolScreenshots,
                         testing::Values(Phone{{640, 920}, "640x920"}, Phone{{640, 960}, "640x960"},
                                         Phone{{1080, 1920}, "1080x1920"}, Phone{{768, 1024}, "768x1024"}),
                         [](const testing::TestParamInfo<Phone>& info) {
                             // The tag becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and each must be unique.
                             return info.param.tag.toStdString();
                         });

} // namespace
} // namespace oralnest::test
