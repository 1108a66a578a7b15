#pragma once

#include "content/workbook_model.h"
#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace oralnest::workbook {
class ReadAloudPage;
class ReadAloudScreen;
} // namespace oralnest::workbook

namespace oralnest::test {

/// The sample course's workbook unit with every kind of exercise.
inline constexpr int SAMPLE_CURRICULUM = 1, SAMPLE_BOOK = 74, SAMPLE_UNIT = 7451;

/// Links what the build drew and trained (atlases, scorer models) into the application folder, and loads the
/// atlases.
void useBuiltAssets();

/// The workbook as far as the read-aloud exercises need it, on a real database and the real speech extension
/// over a fake microphone: the UI kit on the built atlases, popups, the exercise-type table, the sample unit
/// unpacked from the built course and loaded by the real loader, and a navigator that knows the read-aloud
/// screens and the screens they lead to.
class ReadAloudTest : public RecordsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The exercise of that id, with its part named as the part list names it.
    PatyPtr exercise(const QString& id) const;
    QuestionPtr question(const QString& id) const;
    /// Opens an exercise as the part list does (or as `where` says) and shows its screen to the end of its
    /// transition.
    workbook::ReadAloudScreen& open(const QString& exerciseId, const QString& where = QStringLiteral("GO"));
    /// The screen shown now, if it is a read-aloud screen.
    workbook::ReadAloudScreen* shown() const;
    QString shownScreen() const;
    workbook::ReadAloudPage& page(int index) const;
    workbook::ReadAloudPage& currentPage() const;

    /// Taps the middle of a sprite and lets the frames fall due.
    void tap(const display::Sprite& sprite);
    /// "下一题" in the header.
    void next();
    /// Lets virtual time pass while background work (the scorer) runs.
    void pass(Millis span);
    bool until(const std::function<bool()>& condition, Millis limit = 60s);
    /// Speaks `spoken` into the microphone, taps the record button of the page shown, and waits for the
    /// recording's result; gives the score. `whileScoring` runs once while the evaluating animation plays.
    int record(const QString& spoken, const std::function<void()>& whileScoring = {});
    /// Plays the page's model audio to its end by tapping it.
    void listen();
    /// Plays the own recording of the page shown to its end by tapping it.
    void replay();
    /// Saves a screenshot and checks that it holds a picture of the whole window.
    void screenshot(const QString& name);

    /// The stored row of the question, or nothing.
    std::optional<Row> row(const QString& questionId) const;

    std::unique_ptr<Ui> ui;
    std::shared_ptr<FakeSoundDevice> sound;
    LogicManager logic;
    std::vector<MapPtr> parts;
    /// Every "RECORD_RESULT" since the test began.
    int results = 0;
    Owner listening;
};

} // namespace oralnest::test
