/*
 * Drives the services extension by function name and judges it by what a test window shows, what
 * reaches the log and what lands in the documents folder. The fixture opens a context and puts a
 * white quad on the stage that counts finished touches, so a test can tell whether a tap went
 * through a toast or was stopped by a prompt. Tests that look for text settle the window first. A
 * separate test without the fixture repeats the dialogs on a tall screen and measures their text.
 */
#include "native/services/services_extension.h"
#include "platform/display/shapes.h"
#include "platform/system/extension.h"
#include "platform/system/folders.h"
#include "support/ui/ui.h"

#include <QDirIterator>

#include <gmock/gmock.h>

namespace oralnest {
namespace {

// A Qt message handler is a plain function with no user data, so the captured lines live in static
// storage and stay there until the process ends.
QStringList& logLines() {
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    logLines().append(message);
}

class ServicesTest : public testing::Test {
protected:
    void SetUp() override {
        registerServicesExtension();
        context = ExtensionContext::createExtensionContext(SERVICES_EXTENSION_ID);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // context without checking it again.
        ASSERT_NE(context, nullptr);
        ui.gpu()
            .make<display::Quad>(640, 920, Qt::white)
            ->addEventListener(display::Sprite::TOUCH, owner, [this](const display::TouchEvent& touch) {
                if (touch.ended())
                    ++screenTaps;
            });
    }

    // Looks only at files directly inside the folder, not in subfolders. A folder that does not
    // exist gives an empty list.
    QStringList feedbackFiles() const {
        QStringList files;
        QDirIterator it(Folders::documents().filePath("feedback"), QDir::Files);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }

    // Members are destroyed in reverse order: the context goes first, then the owner given to the
    // touch listener, and the window last.
    test::Ui ui;
    Owner owner;
    std::unique_ptr<ExtensionContext> context;
    int screenTaps = 0;
};

TEST_F(ServicesTest, TheToastShowsOverEverythingForItsTime) {
    context->call("Tip", {"再按一次退出程序", 3});
    ui.settle();
    display::Sprite* toast = ui.find("再按一次退出程序");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(ui.stage().nativeLayer().contains(toast));
    // The tap lands on the middle of the toast and still reaches the quad, so the toast must let
    // touches through.
    ui.tapAt(test::Ui::centreOf(*toast));
    EXPECT_EQ(screenTaps, 1);
    ui.screenshot("native-toast");
    // The tip was asked for 3 seconds: it must still stand after 2.9 s and be gone at 3.1 s.
    ui.step(2900ms);
    EXPECT_NE(ui.find("再按一次退出程序"), nullptr);
    ui.step(200ms);
    EXPECT_EQ(ui.find("再按一次退出程序"), nullptr);
}

TEST_F(ServicesTest, AnalyticsGoToTheLogAndNowhereElse) {
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    context->call("startAnaly", {"0123456789abcdef01234567", "default", true});
    context->call("onEvent", {"StartAnalytics", "start", QVariant()});
    // Restored before the checks, so that their own messages go to the usual handler and not into
    // the list.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(std::ranges::any_of(
        logLines(), [](const QString& line) { return line.contains("StartAnalytics start"); }));
    ui.settle();
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ServicesTest, TheOptionalPromptCanBeDismissed) {
    context->call("autoUpdate", {"", "", false});
    ui.settle();
    EXPECT_NE(ui.find("发现新版本"), nullptr);
    ui.screenshot("update-optional");
    ui.tapAt({20, 20});
    EXPECT_EQ(screenTaps, 0);
    ui.tap("知道了");
    ui.settle();
    EXPECT_EQ(ui.find("发现新版本"), nullptr);
    // The same point counts now, which shows that the zero above came from the prompt and not from
    // a tap that missed the quad.
    ui.tapAt({20, 20});
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(ServicesTest, TheForcedPromptOffersNoWayPastIt) {
    context->call("forceUpdate", {"", "", false});
    ui.settle();
    ASSERT_NE(ui.find("需要更新"), nullptr);
    ui.screenshot("update-forced");
    // Taps outside and inside the middle of the screen, the Escape key and five seconds of waiting
    // must all leave the prompt standing.
    for (QPointF point : {QPointF(20, 20), QPointF(320, 900), QPointF(600, 460)})
        ui.tapAt(point);
    ui.pressKey(Qt::Key_Escape);
    ui.step(5s);
    EXPECT_EQ(screenTaps, 0);
    EXPECT_NE(ui.find("需要更新"), nullptr);
    EXPECT_EQ(ui.find("知道了"), nullptr);
    EXPECT_NE(ui.find("退出应用"), nullptr);
}

TEST_F(ServicesTest, FeedbackIsSavedInTheDocumentsFolderAndTheWindowSaysSo) {
    EXPECT_TRUE(context->call("FeedbackInit").toBool());
    context->call("FeedbackOpen", {"0123456789abcdef01234567"});
    ui.settle();
    ASSERT_NE(ui.find("意见反馈"), nullptr);
    // Saving with nothing written must show the hint and create no file. The empty folder is also
    // what lets the later check expect exactly one file.
    ui.tap("保存");
    ui.settle();
    EXPECT_NE(ui.find("请先在下面写下你的意见哦。"), nullptr);
    EXPECT_TRUE(feedbackFiles().isEmpty());

    // The tap on the placeholder text comes before typing, so that the field is the one that
    // receives the keys.
    ui.tap("请写下你的意见");
    ui.type("我喜欢读课文");
    ui.screenshot("feedback-window");
    ui.tap("保存");
    ui.settle();
    const QStringList files = feedbackFiles();
    ASSERT_EQ(files.size(), 1);
    QFile saved(files.front());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), "我喜欢读课文");
    EXPECT_NE(ui.find("谢谢你！你写的话已经保存在这台设备的文档文件夹里。"), nullptr);
    ui.screenshot("feedback-saved");
    ui.tap("好的");
    ui.settle();
    EXPECT_EQ(ui.find("意见反馈"), nullptr);
}

TEST(ServicesLookTest, TheDialogsFitATallScreen) {
    registerServicesExtension();
    test::Ui ui(QSize(1080, 1920));
    const auto context = ExtensionContext::createExtensionContext(SERVICES_EXTENSION_ID);
    for (const char* function : {"autoUpdate", "forceUpdate", "FeedbackOpen"}) {
        context->call(function, {"", "", false});
        // The tip is raised over each dialog, so its text is measured along with the dialog's.
        context->call("Tip", {"再按一次退出程序", 3});
        ui.settle();
        for (display::Sprite* text :
             ui.findAll([](const display::Sprite& s) { return !s.shownText().isEmpty(); })) {
            const QRectF area = text->boundsIn(nullptr);
            EXPECT_TRUE(QRectF(0, 0, 1080, 1920).contains(area)) << text->shownText().toStdString();
        }
        ui.screenshot(QString("services-%1-1080x1920").arg(function));
        // Emptied after each round, so that the last dialog's texts are not measured and
        // photographed again with the next one.
        if (display::Sprite* layer = ui.findByName("servicesLayer"))
            layer->removeChildren();
    }
}

TEST_F(ServicesTest, UnknownFunctionsAnswerNothing) {
    EXPECT_FALSE(context->call("AlertDialog", {"", "", "", ""}).isValid());
}

} // namespace
} // namespace oralnest
