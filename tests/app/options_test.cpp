/*
 * Passes argument lists to parseOptions(), which returns either Options or an EarlyExit with a
 * text and an exit code, and tries prepareDataDir() on paths it can and cannot use.
 */
#include "app/options.h"
#include "support/environment.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace oralnest {
namespace {

using testing::HasSubstr;

TEST(Options, ReadsEachOption) {
    const auto parsed =
        parseOptions({"--data-dir", "/tmp/x", "--server", "http://127.0.0.1:8080/", "--size", "1080x1920"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const auto& options = std::get<Options>(parsed);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.server->port(), 8080);
    EXPECT_EQ(options.size, QSize(1080, 1920));
}

TEST(Options, RefusesABadOptionInOneLine) {
    const struct {
        QStringList arguments;
        const char* said;
    } cases[] = {
        {{"--colour"}, "unknown option --colour"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--server", "ftp://host/"}, "--server needs an http or https address"},
        {{"--server", "http://"}, "--server needs an http or https address"},
    };
    for (const auto& [arguments, said] : cases) {
        const auto parsed = parseOptions(arguments);
        ASSERT_TRUE(std::holds_alternative<EarlyExit>(parsed)) << arguments.join(' ').toStdString();
        const auto& exit = std::get<EarlyExit>(parsed);
        EXPECT_EQ(exit.exitCode, 2);
        EXPECT_THAT(exit.text.toStdString(), HasSubstr(said));
        EXPECT_FALSE(exit.text.contains('\n'));
    }
    EXPECT_EQ(std::get<EarlyExit>(parseOptions({"--help"})).exitCode, 0);
}

TEST(Options, TellsWhyADataFolderCannotBeUsed) {
    const QString locked = test::scratchDir().filePath("locked");
    QDir().mkpath(locked);
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    chmod(locked.toUtf8().constData(), 0500);
    const bool root = geteuid() == 0; // root writes anywhere
    // A returned value means the folder is refused, and an empty optional means it can be used.
    EXPECT_EQ(prepareDataDir(locked).has_value(), !root);
    // A plain file standing at the path is refused even for root.
    EXPECT_EQ(prepareDataDir(test::writeFile(test::scratchDir().filePath("file"), "x")).has_value(), true);
    EXPECT_FALSE(prepareDataDir(test::scratchDir().filePath("new/inner")).has_value());
}

} // namespace
} // namespace oralnest
