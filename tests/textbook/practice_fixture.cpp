/*
 * Builds the surroundings in which tests use the real practice screen: a lesson written to disk as
 * XML and MP3, an offscreen window, fake sound, and StandIn screens for the places that practice
 * leads to. A test calls buildLesson, then openPractice, and drives the cards through tap,
 * listenTo, recordCard and leave, which let virtual time pass so that the screen can react.
 * Results are read from the cards, from StateManager and from the log tables.
 */
#include "practice_fixture.h"
#include "unit_fixture.h"

#include "base/clock.h"
#include "base/frame_ticker.h"
#include "platform/display/scroll_container.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "shell/animation_manager.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "speech/speech.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <lame/lame.h>

namespace oralnest::test {
namespace {

// What the practice screen leads to, standing in for the real screens.
constexpr char COURSE[] = "courseScreen";
// These names are arrays because StandIn takes its name as a template argument, which cannot be a
// string literal.
constexpr char RESULT[] = "resultScreen";
constexpr char UNIT_LIST[] = "UnitScreen";

} // namespace

void writeMp3(const QString& path, const Pcm& sound) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, sound.sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // Otherwise LAME starts the stream with a frame reserved for a tag that has to be filled in
    // afterwards.
    lame_set_bWriteVbrTag(lame, 0);
    lame_init_params(lame);
    const int count = int(sound.samples.size());
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200, so 16000 samples get
    // 27200 bytes. The flush below appends the last frames after `size`, and the array is then cut
    // to what was written.
    QByteArray mp3(count * 5 / 4 + 7200, '\0');
    auto* out = reinterpret_cast<unsigned char*>(mp3.data());
    int size = lame_encode_buffer_ieee_float(lame, sound.samples.data(), sound.samples.data(), count, out,
                                             int(mp3.size()));
    size += lame_encode_flush(lame, out + size, int(mp3.size()) - size);
    lame_close(lame);
    mp3.resize(size);
    writeFile(path, mp3);
}

void useBuiltAssets() {
    for (const char* name : {"models", "atlas", "avatar-default.png"})
        linkBuilt(name);
    TextureManager::init();
    AnimationManager::init();
}

// The order matters: the window must exist before the managers that are handed its stage or layer,
// and the fake sound is in place before Speech starts.
void PracticeTest::SetUp() {
    RecordsTest::SetUp();
    useBuiltAssets();
    ui = std::make_unique<Ui>(stageSize);
    UiManager::init(ui->stage());
    PopupManager::init(ui->gpu());
    sound = useFakeSound();
    Speech::init();
    ScreenManager::init(ui->stage(), logic, {},
                        {{LESSON_LIST, &screenClassOf<StandIn<COURSE>>()},
                         {PracticeScreen::NAME, &screenClassOf<PracticeScreen>()},
                         {PracticeScreen::RESULT_SCREEN, &screenClassOf<StandIn<RESULT>>()},
                         {"UnitScreen", &screenClassOf<StandIn<UNIT_LIST>>()}});
}

// The managers were given the window's stage and layer, so they shut down before the window goes.
void PracticeTest::TearDown() {
    ScreenManager::shutdown();
    PopupManager::shutdown();
    ui.reset();
}

// Lists `lessons` lessons in the unit's map but writes sentences only for the first, LESSON; the
// others still count in the unit's progress. With 2, the map holds LESSON on page 10 and LESSON +
// 1 on page 11. It also selects the lesson in StateManager and returns the sentences as
// SentenceData reads them back.
std::vector<Sentence> writeLesson(const std::vector<TestSentence>& lesson, int lessons) {
    const QDir unit(DataManager::getResourceDir().filePath(
        QString("curriculum_%1_book_%2_unit_%3").arg(CURRICULUM).arg(BOOK).arg(UNIT)));
    QString map = "<map>";
    for (int i = 0; i < lessons; ++i)
        map += QString(R"(<item id="%1" file="%1.xml" name="Lesson %1" page="%2" cover=""/>)")
                   .arg(LESSON + i)
                   .arg(10 + i);
    writeFile(unit.filePath("map.xml"), (map + "</map>").toUtf8());
    QString items;
    for (size_t i = 0; i < lesson.size(); ++i) {
        const QString mp3 = QString("s%1.mp3").arg(i + 1);
        const Pcm model = lesson[i].spoken ? synthesise(lesson[i].record) : silence(MODEL_LENGTH);
        writeMp3(unit.filePath(mp3), model);
        // The texts go into one `arg` call, so that a %3 inside a sentence is not taken for a
        // placeholder.
        items += QString(R"(<item id="%1" img="" display="%2" record="%3" mp3="%4"/>)")
                     .arg(100 + int(i))
                     .arg(lesson[i].display.toHtmlEscaped(), lesson[i].record.toHtmlEscaped(), mp3);
    }
    writeFile(unit.filePath(QString("%1.xml").arg(LESSON)), ("<course>" + items + "</course>").toUtf8());
    StateManager::curriculumId = CURRICULUM;
    StateManager::bookId = BOOK;
    StateManager::unitId = UNIT;
    StateManager::unitName = QStringLiteral("Unit 3 My school");
    StateManager::courseId = LESSON;
    StateManager::courseName = QStringLiteral("Let's talk");
    StateManager::coursePage = QStringLiteral("24");
    return SentenceData::getSentenceList(CURRICULUM, BOOK, UNIT, LESSON);
}

void PracticeTest::buildLesson(const std::vector<TestSentence>& lesson, int lessons) {
    sentences = writeLesson(lesson, lessons);
}

// Enters by way of the lesson list, going there first unless it already shows, and gives each
// change of screen 400 ms to end.
PracticeScreen& PracticeTest::openPractice() {
    if (ScreenManager::PAGE_CUR != LESSON_LIST) {
        ScreenManager::gotoScreen(LESSON_LIST);
        ui->step(400ms);
    }
    StateManager::currentScreen = LESSON_LIST;
    ScreenManager::gotoScreen(PracticeScreen::NAME);
    ui->step(400ms);
    PracticeScreen* screen = practice();
    if (!screen)
        throw std::runtime_error("the practice screen does not show");
    return *screen;
}

PracticeScreen* PracticeTest::practice() const {
    return dynamic_cast<PracticeScreen*>(ScreenManager::navigator()->activeScreen());
}

PracticeItem& PracticeTest::card(int index) const {
    return *practice()->cards().at(size_t(index));
}

QString PracticeTest::shownScreen() const {
    return ScreenManager::navigator()->activeScreenId();
}

void PracticeTest::tap(const display::Sprite& sprite) {
    // A card below the list's window is scrolled into it first, as a pupil would.
    if (PracticeScreen* screen = practice())
        for (PracticeItem* item : screen->cards())
            if (item->contains(&sprite)) {
                display::ScrollContainer& list = *screen->list();
                const double top = item->y() - list.scrollY();
                // Scrolls only when the card is not wholly in view: in a window 600 high at scroll
                // 0, a card at 500 that is 200 high ends at 700, so the list moves to 500 less
                // CARD_GAP, or as far as it goes.
                if (top < 0 || top + item->height() > list.height())
                    list.setScrollY(std::clamp(item->y() - PracticeScreen::CARD_GAP, 0.0, list.maxScrollY()));
                ui->step(FrameTicker::INTERVAL);
            }
    ui->tap(sprite);
    ui->step(50ms);
}

void PracticeTest::pass(Millis span) {
    ui->pass(span);
}

bool PracticeTest::until(const std::function<bool()>& condition, Millis limit) {
    return ui->passUntil(condition, limit);
}

void PracticeTest::listenTo(int index) {
    tap(card(index).originalButton());
    pass(MODEL_LENGTH + 200ms);
}

void PracticeTest::recordCard(int index, const QString& spoken) {
    sound->speak(joined({silence(300ms), synthesise(spoken)}));
    PracticeItem& item = card(index);
    const int before = item.recordCount();
    tap(item.recordButton());
    // Fetches the card anew on each check and asks practice() first, which is null once another
    // screen has taken its place.
    if (!until([&] { return practice() && card(index).recordCount() > before; }))
        throw std::runtime_error("the recording has no score");
}

void PracticeTest::leave() {
    tap(*practice()->backArea());
    ui->step(400ms);
}

// Returns 0 both for a missing row and for a stored 0; a test that must tell them apart asks
// tableRows.
int PracticeTest::lessonValue(const QString& column) const {
    const Rows rows = tableRows("course_log");
    return rows.empty() ? 0 : int(rows.front().integer(column));
}

int PracticeTest::dayValue(const QString& column) const {
    const Rows rows = tableRows("course_log_day");
    return rows.empty() ? 0 : int(rows.front().integer(column));
}

} // namespace oralnest::test
