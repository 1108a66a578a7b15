#pragma once

#include "records/support/records_fixture.h"
#include "shell/logic_manager.h"
#include "shell/screen.h"
#include "support/ui/ui.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace oralnest::test {

/// The book and units that the textbook screens' tests show.
inline constexpr int TB_CURRICULUM = 1, TB_BOOK = 33;
inline const QString TB_BOOK_NAME = QStringLiteral("一年级下册");

/// A stand-in for a screen that these tests only arrive at.
template <const char* Id>
struct StandIn : Screen {
    static inline const QString NAME = QString::fromLatin1(Id);
};

/// The app as far as the unit list, lesson list, result page and footprint need it: the kit on the built
/// atlases, popups, the navigator's overlay and a navigator that knows these screens, over a real database.
class TextbookScreensTest : public RecordsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Catalogue rows of the book's units: ids 3301, 3302, ... named "Unit N".
    void addUnits(int count);
    /// Unpacks a unit as a download would: its lessons' "map.xml" and its cover.
    void writeUnitFolder(int unitId, const QStringList& lessonNames);
    /// A lesson's footprint row of a day, `daysAgo` before now, for pupil 7.
    void practised(int daysAgo, int unitId, const QString& lesson, int listen, int record, int score,
                   int remark = 0, int bookId = TB_BOOK, const QString& page = QStringLiteral("2"));

    /// Requests a screen and lets its transition and cover loads run.
    void show(const QString& id);
    QString shownScreen() const;
    Screen* shown() const;
    void tap(const display::Sprite& sprite);
    void pass(Millis span);

    std::unique_ptr<Ui> ui;
    LogicManager logic;
    QSize stageSize{640, 920};
};

} // namespace oralnest::test
