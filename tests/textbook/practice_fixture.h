#pragma once

#include "content/textbook_reader.h"
#include "native/sound/sound_device.h"
#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace oralnest {
class PracticeScreen;
class PracticeItem;
} // namespace oralnest

namespace oralnest::test {

/// One sentence of a lesson built for a test; its model recording is the sentence spoken, or silence of
/// `modelLength` when `spoken` is false.
struct TestSentence {
    QString display;
    QString record;
    bool spoken = false;
};

/// Encodes 16 kHz mono sound as an MP3 file.
void writeMp3(const QString& path, const Pcm& sound);

/// The ids of the lesson that the tests practise.
inline constexpr int CURRICULUM = 1, BOOK = 2, UNIT = 3, LESSON = 4;
inline constexpr Millis MODEL_LENGTH = 600ms;

/// Writes the unit's lesson list (with `lessons` lessons) and the lesson's file and recordings, stores the
/// lesson in the state record as the lesson list would, and gives the sentences as the app reads them.
std::vector<Sentence> writeLesson(const std::vector<TestSentence>& sentences, int lessons = 1);

/// Links what the build drew and trained (atlases, scorer models) into the application folder, and loads the
/// atlases.
void useBuiltAssets();

/// The app as far as sentence practice needs it, on a real database and the real speech extension over a
/// fake microphone: the UI kit with the built atlases, popups, and a navigator that knows the practice
/// screen and the screens it leads to.
class PracticeTest : public RecordsTest {
protected:
    static inline const QString LESSON_LIST = QStringLiteral("courseScreen");

    void SetUp() override;
    void TearDown() override;

    /// Writes the lesson (see writeLesson) and keeps its sentences.
    void buildLesson(const std::vector<TestSentence>& sentences, int lessons = 1);
    /// The lesson list, then the practice screen, each shown to the end of its transition.
    PracticeScreen& openPractice();
    /// The screen shown now, if it is the practice screen.
    PracticeScreen* practice() const;
    PracticeItem& card(int index) const;
    QString shownScreen() const;

    /// Taps the middle of a sprite and lets the frames fall due.
    void tap(const display::Sprite& sprite);
    /// Plays a card's model recording to its end by tapping it.
    void listenTo(int index);
    /// Records a card, speaking `spoken`, and waits for its score.
    void recordCard(int index, const QString& spoken);
    /// Lets virtual time pass while background work (the scorer) runs.
    void pass(Millis span);
    /// Waits, on virtual time, until the condition holds.
    bool until(const std::function<bool()>& condition, Millis limit = 60s);
    /// Taps the header's back area.
    void leave();

    /// The lesson's course_log row's column, 0 when there is no row.
    int lessonValue(const QString& column) const;
    int dayValue(const QString& column) const;

    std::unique_ptr<Ui> ui;
    std::shared_ptr<FakeSoundDevice> sound;
    LogicManager logic;
    std::vector<Sentence> sentences;
    QSize stageSize{640, 920};
};

} // namespace oralnest::test
