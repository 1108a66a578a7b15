/*
 * Checks the text rules of the account screens as plain function calls, with no app running: which
 * message a name and password earn, what the settings rows show, and which integer a typed class
 * number becomes.
 */
#include "account/class_controller.h"
#include "account/register_rules.h"
#include "account/setting_rules.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

TEST(RegisterRules, TheFirstBrokenRuleSpeaksAndOnlyValidFormsPass) {
    struct Case {
        QString name, password;
        std::optional<QString> message;
    };
    // The name is judged before the password: abcde with abc breaks both length rules, and the
    // name's message wins. Texts meant to fail on symbols have six characters or more, so that the
    // length rule cannot answer first.
    const std::vector<Case> cases{
        {"", "", RegisterRules::NAME_EMPTY},
        {"", "secret1", RegisterRules::NAME_EMPTY},
        {"pupil1", "", RegisterRules::PASSWORD_EMPTY},
        {"abcde", "secret1", RegisterRules::NAME_SHORT},
        {"abcde", "abc", RegisterRules::NAME_SHORT},
        {"pupil1", "12345", RegisterRules::PASSWORD_SHORT},
        {"pup-il", "secret1", RegisterRules::NAME_SYMBOLS},
        {"小明同学abc", "secret1", RegisterRules::NAME_SYMBOLS},
        {"pupil1", "sec ret", RegisterRules::PASSWORD_SYMBOLS},
        {"pupil1", "sec-ret", RegisterRules::PASSWORD_SYMBOLS},
        {"pupil1", "密码密码密码", RegisterRules::PASSWORD_SYMBOLS},
        {"pupil1", "secret\t1", RegisterRules::PASSWORD_SYMBOLS},
        {"abcdef", "123456", std::nullopt},
        {"Pupil2024abcdeF", "sec_ret!@#$%^&*", std::nullopt},
        {"pupil1", "a_b~c{}|", std::nullopt},
    };
    for (const Case& each : cases)
        EXPECT_EQ(RegisterRules::problem(each.name, each.password), each.message)
            << each.name.toStdString() << " / " << each.password.toStdString();
}

TEST(SettingTexts, ShowsTheStateOrTheInvitation) {
    EXPECT_EQ(SettingTexts::bookLabel(std::nullopt), "课本选择");
    EXPECT_EQ(SettingTexts::bookLabel(QString()), "课本选择");
    EXPECT_EQ(SettingTexts::bookLabel(QStringLiteral("三年级上册")), "三年级上册");
    EXPECT_EQ(SettingTexts::classLabel(QString()), "加入班级");
    EXPECT_EQ(SettingTexts::classLabel(QStringLiteral("三年级(1)班")), "三年级(1)班");
    const QString fifteen = QStringLiteral("北京市东城区新华小学一二三四五");
    ASSERT_EQ(fifteen.size(), 15);
    // Fifteen characters are shown whole. With a sixteenth, the first fifteen stay and three dots
    // follow.
    EXPECT_EQ(SettingTexts::schoolLabel(fifteen), fifteen);
    EXPECT_EQ(SettingTexts::schoolLabel(fifteen + "六"), fifteen + "...");
}

TEST(ClassNumber, CutsFractionsAndGivesZeroForWhatIsNoWholeNumber) {
    // The whole text must be a number: 12abc gives 0, while 1e3 is read as 1000 and 12.9 is cut to
    // 12. A value too large for an int also gives 0.
    const std::vector<std::pair<QString, int>> cases{
        {"310101", 310101},    {" 12 ", 12}, {"12.9", 12},  {"abc", 0}, {"", 0},    {"12abc", 0},
        {"99999999999999", 0}, {"-3", -3},   {"1e3", 1000}, {"inf", 0}, {"nan", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ClassController::classNumberOf(text), number) << text.toStdString();
}

} // namespace
} // namespace oralnest
