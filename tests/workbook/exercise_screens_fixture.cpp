/*
 * Builds the stage, the managers, the screens and the sample parts that exercise screen tests work
 * on, and gives those tests their actions. Opening goes through the app's own navigation, and taps
 * and swipes go through touches on the stage. Each such action then lets time pass, so the screen
 * has settled before a test looks at it. Lookups by id read the parts opened in SetUp(), while
 * row() reads the stored table.
 */
#include "exercise_screens_fixture.h"
#include "sample_unit_fixture.h"

#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "shell/animation_manager.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"

#include <QImage>

#include <algorithm>

namespace oralnest::test {
namespace {

using namespace workbook;

// Named arrays, because a string literal cannot itself be a template argument for standIn.
constexpr char PARTY[] = "PracticePartyScreen", RESULT[] = "UnitResultScreen";

} // namespace

// The order matters: the atlases are loaded before anything draws, the managers are given the
// stage or display of a Ui that already exists, and the library types are in place before the
// screens are registered and the first one is shown.
void ExerciseScreensTest::SetUp() {
    RecordsTest::SetUp();
    linkBuilt("atlas");
    TextureManager::init();
    AnimationManager::init();
    ui = std::make_unique<Ui>(QSize(640, 920));
    UiManager::init(ui->stage());
    PopupManager::init(ui->gpu());
    // Toasts show on the native layer, as in the app.
    VistorQX::stage = std::make_unique<StageManager>(QRect(0, 0, 640, 920), ui->stage());
    sound = useFakeSound();
    Speech::init();
    Screens known = screens();
    LibraryData::vos() = std::move(known.types);
    known.registrations.insert(known.registrations.begin(), standIn<PARTY>());
    known.registrations.push_back(standIn<RESULT>());
    ScreenManager::init(ui->stage(), logic, known.real, known.registrations);

    parts = workbook::test::openSampleParts();
    ScreenManager::gotoScreen(PART_LIST);
    ui->step(400ms);
}

// Runs backwards from the set-up: the managers and the native layer were built on the Ui's stage,
// so they go before the Ui does.
void ExerciseScreensTest::TearDown() {
    ScreenManager::shutdown();
    PopupManager::shutdown();
    VistorQX::stage.reset();
    ui.reset();
}

PatyPtr ExerciseScreensTest::exercise(const QString& id) const {
    return workbook::test::exerciseIn(parts, id);
}

QuestionPtr ExerciseScreensTest::question(const QString& id) const {
    return workbook::test::questionIn(parts, id);
}

// Throws when the active screen is not an exercise screen, so the returned reference is always to
// a real one.
ExerciseScreen& ExerciseScreensTest::open(const QString& exerciseId, const QString& where) {
    workbook::UnitInfo::wherePaty = where;
    openExercise(exercise(exerciseId));
    pass(500ms);
    ExerciseScreen* screen = shown();
    if (!screen)
        throw std::runtime_error("the exercise does not show");
    return *screen;
}

void ExerciseScreensTest::show(const QString& screenId) {
    ScreenManager::gotoScreen(screenId);
    pass(500ms);
}

// Gives null for a screen of another kind, such as the part list; callers have to check.
ExerciseScreen* ExerciseScreensTest::shown() const {
    return dynamic_cast<ExerciseScreen*>(ScreenManager::navigator()->activeScreen());
}

QString ExerciseScreensTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

ExercisePage& ExerciseScreensTest::pageAt(int index) const {
    ExerciseScreen* screen = shown();
    if (!screen || index < 0 || index >= int(screen->pages().size()))
        throw std::runtime_error("no such page");
    return *screen->pages()[size_t(index)];
}

void ExerciseScreensTest::tap(const display::Sprite& sprite) {
    reveal(sprite);
    ui->tap(sprite);
    pass(100ms);
}

void ExerciseScreensTest::tap(const QString& text) {
    display::Sprite* found = ui->find(text);
    if (!found)
        throw std::runtime_error(("nothing shows " + text).toStdString());
    tap(*found);
}

// Scrolls only the nearest container around the sprite that has vertical room, and leaves a sprite
// already in full view where it is.
void ExerciseScreensTest::reveal(const display::Sprite& sprite) {
    for (display::Sprite* up = sprite.parent(); up; up = up->parent())
        if (auto* page = dynamic_cast<display::ScrollContainer*>(up); page && page->maxScrollY() > 0) {
            // Stage pixels, then the page's own units.
            const QRectF area = sprite.boundsIn(nullptr), window = page->boundsIn(nullptr);
            // Stage pixels per page unit. With a window 800 pixels high for a page of 400 units
            // this is 2, so a sprite 790 pixels below the window's top needs 790 / 2 - 20 = 375
            // more units of scroll. The 20 keeps it a little below the edge, and the clamp keeps
            // the result within the page.
            const double unit = window.height() / page->height();
            if (area.top() < window.top() || area.bottom() > window.bottom())
                page->setScrollY(std::clamp(page->scrollY() + (area.top() - window.top()) / unit - 20, 0.0,
                                            page->maxScrollY()));
            ui->step(20ms);
            return;
        }
}

void ExerciseScreensTest::next() {
    tap("下一题");
    pass(400ms);
}

void ExerciseScreensTest::swipe(double dx) {
    ExerciseScreen* screen = shown();
    if (!screen || screen->pages().empty())
        throw std::runtime_error("no exercise page shows");
    const QRectF strip = ui->visibleArea(*screen->pages().front()->parent());
    // The drag is centred on the strip: with a centre at 320 and dx of -200 it runs from 420 to
    // 220.
    ui->drag({strip.center().x() - dx / 2, strip.bottom() - 40}, {dx, 0}, 200ms);
    pass(500ms);
}

void ExerciseScreensTest::pass(Millis span) {
    ui->pass(span);
}

std::optional<Row> ExerciseScreensTest::row(const QString& questionId) const {
    // Ids are compared as numbers, and toInt() turns text that is no number into 0. An id without
    // a row gives an empty result.
    for (const Row& each : tableRows("question"))
        if (each.integer("id") == questionId.toInt())
            return each;
    return std::nullopt;
}

void ExerciseScreensTest::screenshot(const QString& name) {
    const QImage shot(ui->screenshot(name));
    // A QImage that holds no picture has size 0 by 0, so this check fails for it too.
    EXPECT_EQ(shot.size(), QSize(640, 920)) << name.toStdString();
}

} // namespace oralnest::test
