/*
 * Builds enough of the app for screen tests and takes it down again. SetUp creates the Ui first,
 * then gives its stage and gpu layer to the navigator, the popups and the overlay, after which
 * tests move between screens by id. Tests fill rows and unit folders through the helpers, usually
 * before showing a screen. Waiting in show and tap goes through pass, which advances the Ui in
 * small steps.
 */
#include "unit_fixture.h"

#include "base/clock.h"
#include "practice_fixture.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "support/environment.h"
#include "textbook/course_screen.h"
#include "textbook/home_screen.h"
#include "textbook/result_screen.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"

#include <QBuffer>
#include <QImage>
#include <QThread>

namespace oralnest::test {
namespace {

constexpr char PRACTICE[] = "practiceScreen";
constexpr char LOGIN[] = "loginScreen";
constexpr char SETTINGS[] = "SettingScreen";

// PNG keeps the flat colour exactly, so a test can tell which cover is shown by reading one pixel.
QByteArray coverPng(QColor colour) {
    QImage image(580, 240, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TextbookScreensTest::SetUp() {
    RecordsTest::SetUp();
    useBuiltAssets();
    // The Ui must exist before the init calls below, because they take its stage and gpu layer.
    ui = std::make_unique<Ui>(stageSize);
    ScreenManager::init(ui->stage(), logic, {},
                        {{UnitScreen::NAME, &screenClassOf<UnitScreen>()},
                         {CourseScreen::NAME, &screenClassOf<CourseScreen>()},
                         {ResultScreen::NAME, &screenClassOf<ResultScreen>()},
                         {HomeScreen::NAME, &screenClassOf<HomeScreen>()},
                         {PRACTICE, &screenClassOf<StandIn<PRACTICE>>()},
                         {LOGIN, &screenClassOf<StandIn<LOGIN>>()},
                         {SETTINGS, &screenClassOf<StandIn<SETTINGS>>()}});
    // Above the screens, as start-up lays them: the kit's menu, the popups, the overlays.
    UiManager::init(ui->stage());
    PopupManager::init(ui->gpu());
    LoadingWindow::tipLayer = &ui->gpu();
    VistorQX::loadingWindow = std::make_unique<LoadingWindow>();
    // The lambda captures nothing, so it doesn't depend on the lifetime of one fixture object.
    UiManager::gotoScreen = [](const QString& id) { ScreenManager::gotoScreen(id); };
    // The shared cover is grey and the one from writeUnitFolder is green, which lets tests see
    // which of the two a card chose.
    writeFile(DataManager::appDir().filePath("assets/cover-unit.png"), coverPng(QColor(0xCFD1D2)));
    insertRows("book",
               {{{"id", TB_BOOK}, {"curriculumId", TB_CURRICULUM}, {"name", TB_BOOK_NAME}, {"sequence", 1}}});
    StateManager::curriculumId = TB_CURRICULUM;
    StateManager::bookId = TB_BOOK;
    StateManager::bookName = TB_BOOK_NAME;
}

// The Ui goes last, since the navigator, the overlay and the popups were set up on its layers and
// must let go while those still exist.
void TextbookScreensTest::TearDown() {
    ScreenManager::shutdown();
    VistorQX::loadingWindow.reset();
    PopupManager::shutdown();
    ui.reset();
}

// Unit i is on page 2 * i, so the second unit, 3302, is on page 4. Numbering restarts at 1 on each
// call, so a second call in one test would insert the same ids again.
void TextbookScreensTest::addUnits(int count) {
    for (int i = 1; i <= count; ++i)
        insertRows("unit", {{{"id", 3300 + i},
                             {"bookId", TB_BOOK},
                             {"name", QString("Unit %1").arg(i)},
                             {"page", 2 * i},
                             {"isEmbed", 0}}});
}

// The courseId depends on the unit alone: unit 3301 gives 33011 for every lesson name. Two lessons
// of one unit therefore differ in courseName, not in courseId.
void TextbookScreensTest::practised(int daysAgo, int unitId, const QString& lesson, int listen, int record,
                                    int score, int remark, int bookId, const QString& page) {
    insertRows("course_log_day", {{{"curriculumId", TB_CURRICULUM},
                                   {"bookId", bookId},
                                   {"unitId", unitId},
                                   {"courseId", unitId * 10 + 1},
                                   {"courseName", lesson},
                                   {"coursePage", page},
                                   {"listen", listen},
                                   {"record", record},
                                   {"score", score},
                                   {"remark", remark},
                                   {"createTime", Clock::now().addDays(-daysAgo).toSecsSinceEpoch()},
                                   {"studentId", 7}}});
}

// For unit 3302 the first lesson gets id 33021, file "33021.xml" and page 2, the second 33022 and
// page 4. Names are escaped because they sit inside an XML attribute. The lesson files that the
// map names are not written here.
void TextbookScreensTest::writeUnitFolder(int unitId, const QStringList& lessonNames) {
    const QDir unit = unitFolder(TB_CURRICULUM, TB_BOOK, unitId);
    QString map = "<map>";
    for (int i = 0; i < lessonNames.size(); ++i)
        map += QString(R"(<item id="%1" file="%1.xml" name="%2" page="%3" cover=""/>)")
                   .arg(unitId * 10 + i + 1)
                   .arg(lessonNames[i].toHtmlEscaped())
                   .arg(2 * i + 2);
    writeFile(unit.filePath("map.xml"), (map + "</map>").toUtf8());
    writeFile(unit.filePath("cover-unit.png"), coverPng(QColor(0x1ABB9B)));
}

void TextbookScreensTest::show(const QString& id) {
    ScreenManager::gotoScreen(id);
    pass(600ms);
}

QString TextbookScreensTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

// Gives null when the active screen is not a Screen, so callers must know what is showing before
// they dereference it.
Screen* TextbookScreensTest::shown() const {
    return dynamic_cast<Screen*>(ScreenManager::navigator()->activeScreen());
}

void TextbookScreensTest::tap(const display::Sprite& sprite) {
    ui->tap(sprite);
    pass(100ms);
}

// Time moves in whole steps of 20 ms: a span of 100 ms takes five, and one of 50 ms would take
// three and so cover 60 ms. The 1 ms sleep is real time, unlike the step.
void TextbookScreensTest::pass(Millis span) {
    // Cover pictures decode on a worker thread: give it turns while time moves.
    for (Millis done{}; done < span; done += 20ms) {
        ui->step(20ms);
        QThread::msleep(1);
        ui->settle();
    }
}

} // namespace oralnest::test
