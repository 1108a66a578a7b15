#include "read_aloud_fixture.h"
#include "sample_unit_fixture.h"
#include "stand_in_screens.h"

#include "base/frame_ticker.h"
#include "base/unit_message.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_loader.h"
#include "platform/display/screen_navigator.h"
#include "records/data_manager.h"
#include "shell/animation_manager.h"
#include "shell/evaluating_animation.h"
#include "shell/item_base.h"
#include "shell/popup_manager.h"
#include "shell/progress_ring.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/pager.h"
#include "workbook/read_aloud_command.h"
#include "workbook/read_aloud_page.h"
#include "workbook/record_item.h"
#include "workbook/unit_paty1_screen.h"
#include "workbook/unit_paty2_screen.h"
#include "workbook/unit_paty3_screen.h"
#include "workbook/user_play_item.h"

#include <QImage>

namespace oralnest::test {
namespace {

using namespace workbook;

// Where the read-aloud screens lead.
constexpr char PART_LIST[] = "PracticePartyScreen";
// These names are arrays because they serve as template arguments of standIn<>(); a pointer to a
// string literal is not allowed there.
constexpr char UNIT_RESULT[] = "UnitResultScreen";
constexpr char LISTEN[] = "UnitPaty4Screen";

} // namespace

void useBuiltAssets() {
    // The folders have to be linked before TextureManager::init(), which needs the atlases in
    // place.
    for (const char* name : {"models", "atlas"})
        linkBuilt(name);
    TextureManager::init();
    AnimationManager::init();
}

void ReadAloudTest::SetUp() {
    RecordsTest::SetUp();
    useBuiltAssets();
    ui = std::make_unique<Ui>(QSize(640, 920));
    UiManager::init(ui->stage());
    PopupManager::init(ui->gpu());
    sound = useFakeSound();
    Speech::init();
    LibraryData::vos() = {{"1", UnitPaty3Screen::NAME}, {"2", UnitPaty1Screen::NAME},
                          {"4", UnitPaty3Screen::NAME}, {"5", UnitPaty2Screen::NAME},
                          {"6", UnitPaty2Screen::NAME}, {"7", LISTEN}};
    ScreenManager::init(ui->stage(), logic,
                        {&screenClassOf<UnitPaty1Screen>(), &screenClassOf<UnitPaty2Screen>(),
                         &screenClassOf<UnitPaty3Screen>()},
                        {standIn<PART_LIST>(), real<UnitPaty1Screen>(), real<UnitPaty2Screen>(),
                         real<UnitPaty3Screen>(), standIn<LISTEN>(), standIn<UNIT_RESULT>()});
    UnitMessage::dispatch().addEventListener(ReadAloudCommand::RECORD_RESULT, listening,
                                             [this](const QuestionPtr&) { ++results; });

    parts = workbook::test::openSampleParts();
    ScreenManager::gotoScreen(PART_LIST);
    ui->step(400ms);
}

void ReadAloudTest::TearDown() {
    // Listeners go first, so that shutdown does not call back into the fixture. Screens and popups
    // follow, and ui comes last, because they were given its stage and gpu.
    listening.cancelAll();
    ScreenManager::shutdown();
    PopupManager::shutdown();
    ui.reset();
}

PatyPtr ReadAloudTest::exercise(const QString& id) const {
    return workbook::test::exerciseIn(parts, id);
}

QuestionPtr ReadAloudTest::question(const QString& id) const {
    return workbook::test::questionIn(parts, id);
}

ReadAloudScreen& ReadAloudTest::open(const QString& exerciseId, const QString& where) {
    // Set before the exercise opens, so that the screen finds it: with RESULT it starts on the
    // page named by UnitInfo::backOrder.
    workbook::UnitInfo::wherePaty = where;
    openExercise(exercise(exerciseId));
    ui->step(400ms);
    pass(100ms);
    ReadAloudScreen* screen = shown();
    if (!screen || screen->pages().empty())
        throw std::runtime_error("the exercise does not show");
    return *screen;
}

ReadAloudScreen* ReadAloudTest::shown() const {
    return dynamic_cast<ReadAloudScreen*>(ScreenManager::navigator()->activeScreen());
}

QString ReadAloudTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

ReadAloudPage& ReadAloudTest::page(int index) const {
    // Needs a read-aloud screen to be active. An index out of range throws from at(), and a page
    // of another kind throws from the cast.
    return dynamic_cast<ReadAloudPage&>(*shown()->pages().at(size_t(index)));
}

ReadAloudPage& ReadAloudTest::currentPage() const {
    return dynamic_cast<ReadAloudPage&>(*shown()->currentPage());
}

void ReadAloudTest::tap(const display::Sprite& sprite) {
    ui->tap(sprite);
    ui->step(50ms);
}

void ReadAloudTest::next() {
    tap(*ui->find("下一题"));
    pass(400ms);
}

void ReadAloudTest::pass(Millis span) {
    ui->pass(span);
}

bool ReadAloudTest::until(const std::function<bool()>& condition, Millis limit) {
    return ui->passUntil(condition, limit);
}

int ReadAloudTest::record(const QString& spoken, const std::function<void()>& whileScoring) {
    sound->speak(joined({silence(300ms), synthesise(spoken)}));
    ReadAloudPage& shownPage = currentPage();
    // Taken before the tap, so that the wait below ends with a new result and not with an earlier
    // one.
    const int before = results;
    tap(shownPage.recordItem());
    bool scoring = false;
    const bool finished = until([&] {
        // The flag lets this block run once. The animation is asked again after the step, because
        // scoring may finish within those 100 ms and whileScoring() would then see the wrong
        // state.
        if (!scoring && shownPage.recordItem().animation().playing()) {
            scoring = true;
            ui->step(100ms); // the animation's first picture
            if (whileScoring && shownPage.recordItem().animation().playing())
                whileScoring();
        }
        return results > before;
    });
    if (!finished)
        throw std::runtime_error("the recording has no result");
    pass(100ms);
    return shownPage.vo()->score.toInt();
}

void ReadAloudTest::listen() {
    const size_t before = sound->played.size();
    tap(currentPage().playItem());
    // An empty tag alone is not enough, as it is also empty when no playback has begun; the grown
    // count of played sounds shows that this one took place. The same holds in replay().
    if (!until([&] { return sound->played.size() > before && shown()->command().buttonTag.isEmpty(); }))
        throw std::runtime_error("the model audio does not end");
}

void ReadAloudTest::replay() {
    const size_t before = sound->played.size();
    tap(currentPage().userPlayItem());
    if (!until([&] { return sound->played.size() > before && shown()->command().buttonTag.isEmpty(); }))
        throw std::runtime_error("the own recording does not end");
}

void ReadAloudTest::screenshot(const QString& name) {
    // A file that cannot be read gives a null image of size 0 x 0, so a failed screenshot is
    // noticed here too.
    const QImage shot(ui->screenshot(name));
    EXPECT_EQ(shot.size(), QSize(640, 920)) << name.toStdString();
}

std::optional<Row> ReadAloudTest::row(const QString& questionId) const {
    // Ids are compared as numbers, so leading zeros make no difference. A questionId that is not a
    // number becomes 0.
    for (const Row& each : tableRows("question"))
        if (each.integer("id") == questionId.toInt())
            return each;
    return std::nullopt;
}

} // namespace oralnest::test
