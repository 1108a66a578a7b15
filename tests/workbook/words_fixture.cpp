#include "words_fixture.h"
#include "sample_unit_fixture.h"

#include "content/library_data.h"
#include "content/question_store.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_loader.h"
#include "platform/display/scroll_container.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "shell/animation_manager.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/exercise_screen.h"
#include "workbook/pager.h"
#include "workbook/unit_paty15_screen.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty18_screen.h"
#include "workbook/unit_paty22_screen.h"
#include "workbook/unit_paty23_screen.h"
#include "workbook/unit_paty24_screen.h"

#include <QImage>

namespace oralnest::test {
namespace {

using namespace workbook;

/// The screens that these screens lead to, standing in for the real ones.
template <const char* Id>
struct Stand : Screen {
    static inline const QString NAME = QString::fromLatin1(Id);
};
constexpr char PARTY[] = "PracticePartyScreen", RESULT[] = "UnitResultScreen", ALOUD[] = "UnitPaty1Screen",
               SEEN[] = "UnitPaty2Screen", ANSWERED[] = "UnitPaty3Screen", CHOOSE_ONE[] = "UnitPaty4Screen",
               NUMBER[] = "UnitPaty5Screen", MATCH[] = "UnitPaty6Screen", JUDGE[] = "UnitPaty7Screen",
               SING[] = "UnitPaty25Screen";

template <const char* Id>
ScreenRegistration stand() {
    return {Stand<Id>::NAME, &screenClassOf<Stand<Id>>(), false};
}
template <class S>
ScreenRegistration shared() {
    return {S::NAME, &screenClassOf<S>(), true};
}

} // namespace

void WordsTest::SetUp() {
    RecordsTest::SetUp();
    linkBuilt("atlas");
    TextureManager::init();
    AnimationManager::init();
    ui = std::make_unique<Ui>(QSize(640, 920));
    UiManager::init(ui->stage());
    PopupManager::init(ui->gpu());
    VistorQX::stage = std::make_unique<StageManager>(QRect(0, 0, 640, 920), ui->stage());
    sound = useFakeSound();
    Speech::init();
    LibraryData::vos() = {{"1", ALOUD},
                          {"2", ALOUD},
                          {"5", SEEN},
                          {"6", SEEN},
                          {"4", ANSWERED},
                          {"7", CHOOSE_ONE},
                          {"9", NUMBER},
                          {"3", MATCH},
                          {"14", MATCH},
                          {"11", JUDGE},
                          {"13", SING},
                          {"10", UnitPaty15Screen::NAME},
                          {"15", UnitPaty16Screen::NAME},
                          {"19", UnitPaty17Screen::NAME},
                          {"12", UnitPaty24Screen::NAME}};
    ScreenManager::init(ui->stage(), logic,
                        {&screenClassOf<UnitPaty15Screen>(), &screenClassOf<UnitPaty16Screen>(),
                         &screenClassOf<UnitPaty17Screen>(), &screenClassOf<UnitPaty18Screen>(),
                         &screenClassOf<UnitPaty22Screen>(), &screenClassOf<UnitPaty23Screen>(),
                         &screenClassOf<UnitPaty24Screen>()},
                        {stand<PARTY>(), shared<UnitPaty15Screen>(), shared<UnitPaty16Screen>(),
                         shared<UnitPaty17Screen>(), shared<UnitPaty18Screen>(), shared<UnitPaty22Screen>(),
                         shared<UnitPaty23Screen>(), shared<UnitPaty24Screen>(), stand<ALOUD>(),
                         stand<SEEN>(), stand<ANSWERED>(), stand<CHOOSE_ONE>(), stand<NUMBER>(),
                         stand<MATCH>(), stand<JUDGE>(), stand<SING>(), stand<RESULT>()});

    parts = workbook::test::openSampleParts();
    ScreenManager::gotoScreen(PARTY);
    ui->step(400ms);
}

void WordsTest::TearDown() {
    ScreenManager::shutdown();
    PopupManager::shutdown();
    VistorQX::stage.reset();
    ui.reset();
}

PatyPtr WordsTest::exercise(const QString& id) const {
    return workbook::test::exerciseIn(parts, id);
}

QuestionPtr WordsTest::question(const QString& id) const {
    return workbook::test::questionIn(parts, id);
}

void WordsTest::open(const QString& exerciseId, const QString& where) {
    workbook::UnitInfo::wherePaty = where;
    openExercise(exercise(exerciseId));
    pass(500ms);
    if (!dynamic_cast<ExerciseScreen*>(activeScreen()))
        throw std::runtime_error("the exercise does not show");
}

void WordsTest::show(const QString& screenId) {
    ScreenManager::gotoScreen(screenId);
    pass(500ms);
}

display::Sprite* WordsTest::activeScreen() const {
    return ScreenManager::navigator()->activeScreen();
}

QString WordsTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

ExercisePage& WordsTest::pageAt(int index) const {
    auto* screen = dynamic_cast<ExerciseScreen*>(activeScreen());
    if (!screen || index < 0 || index >= int(screen->pages().size()))
        throw std::runtime_error("no such page");
    return *screen->pages()[size_t(index)];
}

void WordsTest::tap(const display::Sprite& sprite) {
    for (display::Sprite* up = sprite.parent(); up; up = up->parent())
        if (auto* area = dynamic_cast<display::ScrollContainer*>(up); area && area->maxScrollY() > 0) {
            const QRectF shown = sprite.boundsIn(nullptr), window = area->boundsIn(nullptr);
            const double unit = window.height() / area->height();
            if (shown.top() < window.top() || shown.bottom() > window.bottom())
                area->setScrollY(std::clamp(area->scrollY() + (shown.top() - window.top()) / unit - 20, 0.0,
                                            area->maxScrollY()));
            ui->step(20ms);
            break;
        }
    ui->tap(sprite);
    pass(100ms);
}

void WordsTest::tapWord(const QString& word, int nth) {
    auto* screen = dynamic_cast<ExerciseScreen*>(activeScreen());
    ExercisePage* shown = screen ? screen->currentPage() : nullptr;
    if (!shown)
        throw std::runtime_error("no page shows");
    // A word button is a box with the word's label and a hit area over it.
    const std::vector<display::Sprite*> labels = ui->findAll([&](const display::Sprite& each) {
        return each.shownText() == word && shown->contains(&each) && each.parent();
    });
    int seen = 0;
    for (display::Sprite* label : labels) {
        display::Sprite* box = label->parent();
        display::Sprite* button = box->getChildAt(box->numChildren() - 1);
        bool named = false;
        // Only a box whose last child is a hit area named by its index is a word button.
        button->name().toInt(&named);
        if (named && seen++ == nth) {
            tap(*button);
            return;
        }
    }
    throw std::runtime_error(("no word button shows " + word).toStdString());
}

void WordsTest::tap(const QString& text) {
    display::Sprite* found = ui->find(text);
    if (!found)
        throw std::runtime_error(("nothing shows " + text).toStdString());
    tap(*found);
}

void WordsTest::next() {
    tap("下一题");
    pass(400ms);
}

void WordsTest::swipe(double dx) {
    auto* screen = dynamic_cast<ExerciseScreen*>(activeScreen());
    if (!screen || screen->pages().empty())
        throw std::runtime_error("no exercise page shows");
    const QRectF strip = ui->visibleArea(*screen->pages().front()->parent());
    ui->drag({strip.center().x() - dx / 2, strip.bottom() - 40}, {dx, 0}, 200ms);
    pass(500ms);
}

void WordsTest::pass(Millis span) {
    ui->pass(span);
}

std::optional<Row> WordsTest::row(const QString& questionId) const {
    for (const Row& each : tableRows("question"))
        if (each.integer("id") == questionId.toInt())
            return each;
    return std::nullopt;
}

void WordsTest::storeRow(const QString& questionId, int score, const QString& record1, int isRecord) {
    QuestionStore::save(*question(questionId),
                        {.isRecord = isRecord, .score = score, .isDo = 0, .record = 0, .record1 = record1});
}

void WordsTest::screenshot(const QString& name) {
    const QImage shot(ui->screenshot(name));
    EXPECT_EQ(shot.size(), QSize(640, 920)) << name.toStdString();
}

} // namespace oralnest::test
