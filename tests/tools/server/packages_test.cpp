/*
 * Checks how the server hands out files: the two download calls must give addresses that really
 * serve the packages, and the web pages must be reachable. The textbook goes through the gateway
 * and the workbook through a JSON command, and each returned address is then fetched. A further
 * test plants a known text outside the package folder and in a file within it that is no package,
 * then asks for it by many spellings of a path. No answer may contain that text.
 */
#include "server_peer.h"
#include "support/environment.h"

#include <QJsonArray>

using namespace oralnest;
using namespace oralnest::test;

namespace {

class ServerPackages : public ServerTest {};

TEST_F(ServerPackages, BothDownloadCallsGiveAnAddressOnThisServer) {
    // Member 0 is no registered pupil, so a download must work without an account.
    const AmfValue textbook = call(
        "Student.download",
        AmfObject{{"memberId", 0}, {"unitId", TEXTBOOK_UNIT}, {"applicationId", 8}, {"packageSource", 1}});
    const QUrl textbookUrl(textbook["results"]["url"].toText());
    // The expected address is built from address(), so an answer that names another host or port
    // fails.
    EXPECT_EQ(textbookUrl, address().resolved(QUrl(QString("packages/") + TEXTBOOK_FILE)));
    const HttpResponse zip = send({.url = textbookUrl});
    ASSERT_TRUE(zip.ok()) << zip.error.toStdString();
    EXPECT_EQ(zip.body, textbookZip);

    const QJsonObject workbook = command("download", QJsonObject{{"id", WORKBOOK_UNIT},
                                                                 {"bookId", 6},
                                                                 {"name", "Unit 1"},
                                                                 {"isEmbed", 0},
                                                                 {"createTime", 0},
                                                                 {"curriculumId", 2},
                                                                 {"isLogin", false},
                                                                 {"allName", "Unit 1"}});
    ASSERT_EQ(workbook.value("return_no").toString(), "0");
    // On success return_message is an array here, not a text, and its last entry holds the
    // address.
    const QUrl workbookUrl(workbook.value("return_message").toArray().last().toObject()["url"].toString());
    EXPECT_TRUE(workbookUrl.path().endsWith(WORKBOOK_FILE));
    EXPECT_TRUE(send({.url = workbookUrl}).ok());

    EXPECT_NE(errNo(call("Student.download", AmfObject{{"memberId", 0}, {"unitId", 12345}})), 0);
    EXPECT_NE(command("download", QJsonObject{{"id", 12345}, {"bookId", 6}}).value("return_no").toString(),
              "0");
}

TEST_F(ServerPackages, NoPathLeavesThePackageFolder) {
    const QByteArray secret = "area-secret";
    writeFile(shareDir().filePath("secret.zip"), secret);
    writeFile(shareDir().filePath("packages/catalogue.json"), secret);
    // The link's own name is an ordinary package name; only its target lies outside the folder. If
    // it could not be created, the rows for it would be refused merely as not found, hence the
    // ASSERT.
    ASSERT_TRUE(QFile::link(shareDir().filePath("secret.zip"), shareDir().filePath("packages/link.zip")));
    // Some spellings change only on decoding: %5C is a backslash, %252E becomes %2E after one pass
    // and a dot after two, and %C0%AE is an overlong UTF-8 form of a dot. The last name, at 5000
    // letters, is longer than Linux file systems allow.
    for (const QByteArray& path :
         std::initializer_list<QByteArray>{"/packages/../secret.zip",
                                           "/packages/..%2Fsecret.zip",
                                           "/packages/%2E%2E%2Fsecret.zip",
                                           "/packages/..%5Csecret.zip",
                                           "/packages/..",
                                           "/packages/",
                                           "/packages/.hidden.zip",
                                           "/packages/link.zip",
                                           "/packages/sub/x.zip",
                                           "/packages/%00.zip",
                                           "/packages/catalogue.json",
                                           "/../area.csv",
                                           "/pages/../secret.zip",
                                           "/pages/..%2Fsecret.zip",
                                           "/packages/%252E%252E%252Fsecret.zip",
                                           "/packages/%2e%2e/secret.zip",
                                           "/packages//secret.zip",
                                           "/packages/.%2E/secret.zip",
                                           "/packages/%C0%AE%C0%AE%2Fsecret.zip",
                                           "/packages/link.zip%00",
                                           "/packages/link.zip/",
                                           QByteArray("/packages/") + QByteArray(5000, 'a') + ".zip"}) {
        // Resolving these paths through QUrl, as the other tests do, would remove plain dot
        // segments before sending.
        const QByteArray answer = rawGet(path);
        // Any 4xx status will do, as the spellings may be refused for different reasons.
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 4"))
            << path.constData() << ": " << answer.left(40).constData();
        EXPECT_FALSE(answer.contains(secret)) << path.constData();
    }
    // A real package is still served by the same kind of request, so the refusals above do not
    // come from a route that refuses everything.
    EXPECT_TRUE(rawGet(QByteArray("/packages/") + TEXTBOOK_FILE).startsWith("HTTP/1.1 200"));
}

TEST_F(ServerPackages, TheWebPagesAreServed) {
    for (const char* page : {"agreement.html", "joinclass.html"}) {
        const HttpResponse response = send({.url = address().resolved(QUrl(QString("pages/") + page))});
        ASSERT_TRUE(response.ok()) << page;
        // Looks for markup of the page itself, since a status of success alone would not show what
        // was sent.
        EXPECT_TRUE(response.body.contains("<html lang=\"zh-CN\">")) << page;
    }
}

} // namespace
