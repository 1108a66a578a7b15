#pragma once

#include "content/workbook_model.h"
#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "support/speech/fake_sound.h"
#include "support/ui/ui.h"

#include <QString>

#include <memory>
#include <optional>

namespace oralnest::display {
class Sprite;
}
namespace oralnest::workbook {
class ExercisePage;
}

namespace oralnest::test {

/// The tick grid, the word-bank exercises and the sample screens on the sample course's workbook unit 7451
/// (book 74), unpacked from the built course and loaded by the real loader, on a real database, the real
/// speech extension over a fake sound device and the UI kit on the built atlases. The screens the pager
/// leads to beyond these stand in as placeholders.
class WordsTest : public RecordsTest {
protected:
    static inline const QString PART_LIST = QStringLiteral("PracticePartyScreen");
    static inline const QString UNIT_RESULT = QStringLiteral("UnitResultScreen");
    static inline const QString TICK = QStringLiteral("745133"), FILL = QStringLiteral("745141"),
                                CHOOSE = QStringLiteral("745142"), ORDER = QStringLiteral("745143");

    void SetUp() override;
    void TearDown() override;

    PatyPtr exercise(const QString& id) const;
    QuestionPtr question(const QString& id) const;
    /// Opens an exercise as the part list does (`where` as it enters) and shows it to the end of its change.
    void open(const QString& exerciseId, const QString& where = QStringLiteral("GO"));
    /// Shows a screen by its id, as the navigator would.
    void show(const QString& screenId);
    template <class Screen>
    Screen& shownAs() const {
        auto* screen = dynamic_cast<Screen*>(activeScreen());
        if (!screen)
            throw std::runtime_error("another screen shows");
        return *screen;
    }
    QString shownScreen() const;
    /// The page of the exercise screen shown, as its type.
    template <class Page>
    Page& page(int index) const;

    /// Taps the middle of a sprite, after scrolling it into view as a pupil would.
    void tap(const display::Sprite& sprite);
    /// Taps the shown word button of the current page that shows `word` (the `nth` such button).
    void tapWord(const QString& word, int nth = 0);
    void tap(const QString& text);
    void next();
    /// Swipes the page strip by `dx` stage pixels (negative: to the left, the next page).
    void swipe(double dx);
    void pass(Millis span);

    std::optional<Row> row(const QString& questionId) const;
    void storeRow(const QString& questionId, int score, const QString& record1, int isRecord = 1);
    void screenshot(const QString& name);

    std::unique_ptr<Ui> ui;
    std::shared_ptr<FakeSoundDevice> sound;
    LogicManager logic;
    std::vector<MapPtr> parts;

private:
    display::Sprite* activeScreen() const;
    workbook::ExercisePage& pageAt(int index) const;
};

template <class Page>
Page& WordsTest::page(int index) const {
    auto* typed = dynamic_cast<Page*>(&pageAt(index));
    if (!typed)
        throw std::runtime_error("the page is of another type");
    return *typed;
}

} // namespace oralnest::test
