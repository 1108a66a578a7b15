#pragma once

#include "content/workbook_model.h"
#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace oralnest::workbook {
class ExerciseScreen;
}

namespace oralnest::test {

/// The listening exercises on the sample course's workbook unit 7451 (book 74), unpacked from the built
/// course and loaded by the real loader, on a real database and the real speech extension over a fake sound
/// device, with the UI kit on the built atlases and a navigator that knows the five listening screens. The
/// other screens that the pager leads to stand in as placeholders.
class ListenTest : public RecordsTest {
protected:
    static inline const QString PART_LIST = QStringLiteral("PracticePartyScreen");
    static inline const QString UNIT_RESULT = QStringLiteral("UnitResultScreen");

    void SetUp() override;
    void TearDown() override;

    PatyPtr exercise(const QString& id) const;
    QuestionPtr question(const QString& id) const;
    /// Opens an exercise as the part list does (`where` as it enters) and shows it to the end of its change.
    workbook::ExerciseScreen& open(const QString& exerciseId, const QString& where = QStringLiteral("GO"));
    workbook::ExerciseScreen* shown() const;
    template <class Screen>
    Screen& shownAs() const {
        auto* screen = dynamic_cast<Screen*>(shown());
        if (!screen)
            throw std::runtime_error("another screen shows");
        return *screen;
    }
    QString shownScreen() const;

    /// Taps the middle of a sprite and lets the frames fall due.
    void tap(const display::Sprite& sprite);
    void tap(const QString& text);
    /// Scrolls the page that holds the sprite until it shows, as a pupil would.
    void reveal(const display::Sprite& sprite);
    /// "下一题" in the header.
    void next();
    /// Swipes the page strip by `dx` stage pixels (negative: to the left, the next page).
    void swipe(double dx);
    void pass(Millis span);

    /// The stored row of the question, or nothing.
    std::optional<Row> row(const QString& questionId) const;
    void storeRow(const QString& questionId, int score, int record, const QString& record1 = {});
    /// Saves a screenshot and checks that it holds the whole window.
    void screenshot(const QString& name);

    std::unique_ptr<Ui> ui;
    std::shared_ptr<FakeSoundDevice> sound;
    LogicManager logic;
    std::vector<MapPtr> parts;
    /// Every "T_SOUND" and "CHANGE_PATY_CHILD" since the test began, in order, as "T" and "C", and every
    /// "CHECK_PAPERS" as "P" followed by the question id.
    QStringList events;
    Owner listening;
};

} // namespace oralnest::test
