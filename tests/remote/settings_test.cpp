/*
 * Checks where Settings gets its addresses: built-in defaults, a settings.ini in a scratch
 * application folder, or setServer(). Settings::current() is shared by the process and reflects
 * the file as of the last reload(), so the fixture removes the file and reloads before each test,
 * and write() reloads after each change.
 */
#include "platform/system/folders.h"
#include "platform/system/settings.h"
#include "support/environment.h"

#include <gtest/gtest.h>

using namespace oralnest;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder must be set first, since reload() looks for the file there.
        Folders::setApplicationDir(test::scratchDir().filePath("app"));
        QFile::remove(path());
        Settings::reload();
    }
    void TearDown() override { Settings::reload(); }

    static QString path() { return test::scratchDir().filePath("app/settings.ini"); }
    static void write(const QByteArray& content) {
        test::writeFile(path(), content);
        Settings::reload();
    }
};

TEST_F(SettingsTest, FallsBackToTheLocalServerWithoutAFile) {
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.gatewayUrl(), QUrl("http://127.0.0.1:8080/afm/gateway"));
    EXPECT_EQ(settings.jsonBase, QUrl("http://127.0.0.1:8080/newpoint/"));
    EXPECT_EQ(settings.agreementPage, QUrl("http://127.0.0.1:8080/pages/agreement.html"));
    EXPECT_EQ(settings.classStatementPage, QUrl("http://127.0.0.1:8080/pages/joinclass.html"));
    EXPECT_FALSE(settings.servicePhone.isEmpty());
    EXPECT_EQ(settings.analyticsId.size(), 24);
}

TEST_F(SettingsTest, ReadsTheFileAndResolvesRelativeAddressesAgainstTheBase) {
    // Neither base nor gateway ends in a slash, yet both count as folders. Plain URL resolution of
    // "api/newpoint/" against ".../app" would replace "app"; the expected result keeps it:
    // ".../app/api/newpoint/". The agreement address is absolute and stays as it is.
    write(
        "[server]\nbase=https://school.example/app\ngateway=https://gw.example/remoting\n"
        "json=api/newpoint/\n[pages]\nagreement=https://pages.example/terms.html\njoinclass=help/join.html\n"
        "[service]\ntelephone=010-12345678\nanalytics=abcdefabcdefabcdefabcdef\n");
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.gatewayUrl(), QUrl("https://gw.example/remoting/afm/gateway"));
    EXPECT_EQ(settings.jsonBase, QUrl("https://school.example/app/api/newpoint/"));
    EXPECT_EQ(settings.agreementPage, QUrl("https://pages.example/terms.html"));
    EXPECT_EQ(settings.classStatementPage, QUrl("https://school.example/app/help/join.html"));
    EXPECT_EQ(settings.servicePhone, "010-12345678");
    EXPECT_EQ(settings.analyticsId, "abcdefabcdefabcdefabcdef");
}

// The base has a file scheme and is replaced by the default. The json entry is an http address,
// yet the default is expected for it too, so that scheme alone is not enough here.
TEST_F(SettingsTest, IgnoresAddressesThatAreNoServers) {
    write("[server]\nbase=file:///etc/\njson=http://other.example/api/\n");
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.gatewayHost, QUrl("http://127.0.0.1:8080/"));
    EXPECT_EQ(settings.jsonBase, QUrl("http://127.0.0.1:8080/newpoint/"));
}

// setServer() takes precedence over the separate gateway and json hosts in the file, and pages
// with relative addresses move along.
TEST_F(SettingsTest, TheServerOptionMovesBothServicesAndTheRelativePage) {
    write("[server]\ngateway=https://gw.example/\njson=https://json.example/newpoint/\n");
    Settings::setServer(QUrl("http://127.0.0.1:41234"));
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.gatewayUrl(), QUrl("http://127.0.0.1:41234/afm/gateway"));
    EXPECT_EQ(settings.jsonBase, QUrl("http://127.0.0.1:41234/newpoint/"));
    EXPECT_EQ(settings.agreementPage, QUrl("http://127.0.0.1:41234/pages/agreement.html"));
    EXPECT_EQ(settings.classStatementPage, QUrl("http://127.0.0.1:41234/pages/joinclass.html"));
    // This text has neither scheme nor host. Such an address is ignored and the previous server
    // stays; it does not fall back to the default.
    Settings::setServer(QUrl("not a server"));
    EXPECT_EQ(Settings::current().gatewayHost, QUrl("http://127.0.0.1:41234/"));
}

} // namespace
