#pragma once

#include "content/library_data.h"
#include "content/workbook_model.h"
#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "shell/screen_manager.h"
#include "stand_in_screens.h"
#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace oralnest::workbook {
class ExercisePage;
class ExerciseScreen;
} // namespace oralnest::workbook

namespace oralnest::test {

/// Exercise screens on the sample course's workbook unit 7451 (book 74), unpacked from the built course and
/// loaded by the real loader, on a real database, the real speech extension over a fake sound device and the
/// UI kit on the built atlases. The part list and the unit result stand in; a derived fixture says which of
/// the other screens are real and which stand in too.
class ExerciseScreensTest : public RecordsTest {
protected:
    static inline const QString PART_LIST = QStringLiteral("PracticePartyScreen");
    static inline const QString UNIT_RESULT = QStringLiteral("UnitResultScreen");

    /// What the navigator knows besides the part list and the unit result.
    struct Screens {
        /// The exercise-type table: which screen shows each type.
        std::vector<LibraryVO> types;
        /// The real screens, made at start in this order.
        std::vector<const ScreenClass*> real;
        std::vector<ScreenRegistration> registrations;
    };
    virtual Screens screens() const = 0;

    void SetUp() override;
    void TearDown() override;

    PatyPtr exercise(const QString& id) const;
    QuestionPtr question(const QString& id) const;
    /// Opens an exercise as the part list does (`where` as it enters) and shows it to the end of its change.
    workbook::ExerciseScreen& open(const QString& exerciseId, const QString& where = QStringLiteral("GO"));
    /// Shows a screen by its id, as the navigator would.
    void show(const QString& screenId);
    /// The exercise screen shown, or nothing.
    workbook::ExerciseScreen* shown() const;
    template <class S>
    S& shownAs() const {
        auto* screen = dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
        if (!screen)
            throw std::runtime_error("another screen shows");
        return *screen;
    }
    QString shownScreen() const;
    /// The page of the exercise screen shown, as its type.
    template <class Page>
    Page& page(int index) const {
        auto* typed = dynamic_cast<Page*>(&pageAt(index));
        if (!typed)
            throw std::runtime_error("the page is of another type");
        return *typed;
    }

    /// Taps the middle of a sprite, after scrolling it into view as a pupil would, and lets the frames fall
    /// due.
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
    /// Saves a screenshot and checks that it holds the whole window.
    void screenshot(const QString& name);

    std::unique_ptr<Ui> ui;
    std::shared_ptr<FakeSoundDevice> sound;
    LogicManager logic;
    std::vector<MapPtr> parts;

private:
    workbook::ExercisePage& pageAt(int index) const;
};

} // namespace oralnest::test
