#include "listen_fixture.h"
#include "sample_unit_fixture.h"

#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_loader.h"
#include "platform/display/scroll_container.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "shell/animation_manager.h"
#include "shell/item_base.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/pager.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_paty4_screen.h"
#include "workbook/unit_paty5_screen.h"
#include "workbook/unit_paty6_screen.h"
#include "workbook/unit_paty7_screen.h"

#include <QImage>

namespace oralnest::test {
namespace {

using namespace workbook;

/// The screens that the listening screens lead to, standing in for the real ones.
template <const char* Id>
struct Stand : Screen {
    static inline const QString NAME = QString::fromLatin1(Id);
};
constexpr char PARTY[] = "PracticePartyScreen", RESULT[] = "UnitResultScreen", TICK[] = "UnitPaty15Screen",
               FILL[] = "UnitPaty16Screen", ORDER[] = "UnitPaty17Screen", CHOOSE[] = "UnitPaty24Screen",
               ALOUD[] = "UnitPaty1Screen";

} // namespace

void ListenTest::SetUp() {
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
    LibraryData::vos() = {{"1", ALOUD},
                          {"7", UnitPaty4Screen::NAME},
                          {"9", UnitPaty5Screen::NAME},
                          {"3", UnitPaty6Screen::NAME},
                          {"14", UnitPaty6Screen::NAME},
                          {"11", UnitPaty7Screen::NAME},
                          {"13", UnitPaty25Screen::NAME},
                          {"10", TICK},
                          {"15", FILL},
                          {"19", ORDER},
                          {"12", CHOOSE}};
    ScreenManager::init(ui->stage(), logic,
                        {&screenClassOf<UnitPaty4Screen>(), &screenClassOf<UnitPaty5Screen>(),
                         &screenClassOf<UnitPaty6Screen>(), &screenClassOf<UnitPaty7Screen>(),
                         &screenClassOf<UnitPaty25Screen>()},
                        {{PARTY, &screenClassOf<Stand<PARTY>>()},
                         {UnitPaty4Screen::NAME, &screenClassOf<UnitPaty4Screen>(), true},
                         {UnitPaty5Screen::NAME, &screenClassOf<UnitPaty5Screen>(), true},
                         {UnitPaty6Screen::NAME, &screenClassOf<UnitPaty6Screen>(), true},
                         {UnitPaty7Screen::NAME, &screenClassOf<UnitPaty7Screen>(), true},
                         {UnitPaty25Screen::NAME, &screenClassOf<UnitPaty25Screen>(), true},
                         {TICK, &screenClassOf<Stand<TICK>>()},
                         {FILL, &screenClassOf<Stand<FILL>>()},
                         {ORDER, &screenClassOf<Stand<ORDER>>()},
                         {CHOOSE, &screenClassOf<Stand<CHOOSE>>()},
                         {ALOUD, &screenClassOf<Stand<ALOUD>>()},
                         {RESULT, &screenClassOf<Stand<RESULT>>()}});
    UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, listening,
                                             [this] { events << "T"; });
    UnitMessage::dispatch().addEventListener(UnitMessage::CHANGE_PATY_CHILD_EVENT, listening,
                                             [this] { events << "C"; });
    UnitMessage::dispatch().addEventListener(
        UnitScrolling::CHECK_PAPERS, listening,
        [this](const QuestionPtr& left) { events << "P" + (left ? left->id : QString()); });

    parts = workbook::test::openSampleParts();
    ScreenManager::gotoScreen(PARTY);
    ui->step(400ms);
}

void ListenTest::TearDown() {
    listening.cancelAll();
    ScreenManager::shutdown();
    PopupManager::shutdown();
    VistorQX::stage.reset();
    ui.reset();
}

PatyPtr ListenTest::exercise(const QString& id) const {
    return workbook::test::exerciseIn(parts, id);
}

QuestionPtr ListenTest::question(const QString& id) const {
    return workbook::test::questionIn(parts, id);
}

ExerciseScreen& ListenTest::open(const QString& exerciseId, const QString& where) {
    workbook::UnitInfo::wherePaty = where;
    openExercise(exercise(exerciseId));
    pass(500ms);
    ExerciseScreen* screen = shown();
    if (!screen)
        throw std::runtime_error("the exercise does not show");
    return *screen;
}

ExerciseScreen* ListenTest::shown() const {
    return dynamic_cast<ExerciseScreen*>(ScreenManager::navigator()->activeScreen());
}

QString ListenTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

void ListenTest::tap(const display::Sprite& sprite) {
    reveal(sprite);
    ui->tap(sprite);
    pass(100ms);
}

void ListenTest::tap(const QString& text) {
    display::Sprite* found = ui->find(text);
    if (!found)
        throw std::runtime_error(("nothing shows " + text).toStdString());
    tap(*found);
}

void ListenTest::reveal(const display::Sprite& sprite) {
    for (display::Sprite* up = sprite.parent(); up; up = up->parent())
        if (auto* page = dynamic_cast<display::ScrollContainer*>(up)) {
            // Stage pixels, then the page's own units.
            const QRectF area = sprite.boundsIn(nullptr), window = page->boundsIn(nullptr);
            const double unit = window.height() / page->height();
            if (area.top() < window.top() || area.bottom() > window.bottom())
                page->setScrollY(std::clamp(page->scrollY() + (area.top() - window.top()) / unit - 20, 0.0,
                                            page->maxScrollY()));
            ui->step(20ms);
            return;
        }
}

void ListenTest::next() {
    tap("下一题");
    pass(400ms);
}

void ListenTest::swipe(double dx) {
    ExerciseScreen* screen = shown();
    if (!screen)
        throw std::runtime_error("no exercise shows");
    const QRectF strip = ui->visibleArea(*screen->pages().front()->parent());
    ui->drag({strip.center().x() - dx / 2, strip.top() + 30}, {dx, 0}, 200ms);
    pass(500ms);
}

void ListenTest::pass(Millis span) {
    ui->pass(span);
}

std::optional<Row> ListenTest::row(const QString& questionId) const {
    for (const Row& each : tableRows("question"))
        if (each.integer("id") == questionId.toInt())
            return each;
    return std::nullopt;
}

void ListenTest::storeRow(const QString& questionId, int score, int record, const QString& record1) {
    QuestionData::insetQuestion({.id = questionId.toInt(),
                                 .isRecord = 1,
                                 .score = score,
                                 .isDo = 1,
                                 .record = record,
                                 .record1 = record1});
}

void ListenTest::screenshot(const QString& name) {
    const QImage shot(ui->screenshot(name));
    EXPECT_EQ(shot.size(), QSize(640, 920)) << name.toStdString();
}

} // namespace oralnest::test
