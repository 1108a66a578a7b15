// The textbook: the unit list and a download, the lesson list, a lesson spoken into the real scorer, its
// result, and the learning footprint.
#include "tour_run.h"

#include "account/setting_screen.h"
#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "records/state_manager.h"
#include "shell/ui_manager.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/home_item.h"
#include "textbook/home_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/result_screen.h"
#include "textbook/score_disc.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"

namespace oralnest::tour {
namespace {

// Allows for smoothed edges, each channel on its own. Against the green 26, 187, 155, a pixel of
// 60, 200, 170 is 34, 13 and 15 away and counts; one of 70, 187, 155 is 44 away in red and does
// not.
bool near(QColor shown, QColor wanted) {
    return std::abs(shown.red() - wanted.red()) < 40 && std::abs(shown.green() - wanted.green()) < 40 &&
           std::abs(shown.blue() - wanted.blue()) < 40;
}

/// How many pixels of the row `y` between `from` and `to` differ from the one at `from`.
int marked(const QImage& shown, int y, int from, int to) {
    // The pixel at `from` serves as the ground, so it must lie beside the drawing, not on it. `to`
    // itself is left out.
    int count = 0;
    for (int x = from; x < to; ++x)
        count += shown.pixelColor(x, y) != shown.pixelColor(from, y);
    return count;
}

bool insideA(const display::Sprite& sprite, auto isIt) {
    // The search starts at the parent, so a sprite is never found to be inside itself.
    for (const display::Sprite* up = sprite.parent(); up; up = up->parent())
        if (isIt(*up))
            return true;
    return false;
}

} // namespace

// The first tap on the unit asks for the download, and the same tap afterwards opens its lessons;
// the unit must therefore not be on the device at the start.
void Tour::textbookUnits() {
    ui().step(1s);
    shoot("textbook-units");
    const auto units = shown<UnitScreen>().items();
    need(!units.empty(), "the book has no units");
    UnitItem* first = units.front();
    need(!first->isDownload(), "the first unit is on the device already");
    tap(*first);
    shoot("textbook-download-question");
    const std::vector<int> progress = test::downloadWatchingTheBar(ui(), [&] { return first->isDownload(); });
    // Two readings are the least that can show a movement; a download that jumped straight to its
    // end would fail.
    need(progress.size() >= 2, "the bar did not move");
    ui().step(500ms);
    shoot("textbook-unit-downloaded");
    tap(*first);
    arrive(CourseScreen::NAME);
    ui().step(500ms);
    shoot("lessons");
}

// The first sentence is played, spoken and scored tap by tap for its pictures, and
// `practiseLesson` takes the lesson on to its result. That result is what `footprint` and the
// synchronisation steps look for later.
void Tour::scoredLesson() {
    const auto lessons = shown<CourseScreen>().items();
    need(!lessons.empty(), "the unit has no lessons");
    tap(*lessons.front());
    arrive(PracticeScreen::NAME);
    shoot("practice");

    // The model recording first, then the first sentence spoken and marked word by word.
    PracticeItem& card = *shown<PracticeScreen>().cards().at(0);
    tap(card.originalButton());
    ui().pass(3s);
    // The voice is prepared before the record button is tapped, and says the sentence's own text,
    // so the scorer hears what it is to mark. The silence in front keeps the first word away from
    // the very start of the recording.
    app().sound().speak(test::joined({test::silence(300ms), test::synthesise(card.sentence().record)}));
    tap(card.recordButton());
    need(ui().passUntil([&] { return card.recordCount() > 0; }, 60s), "the first sentence has no score");
    ui().pass(1s);
    shoot("practice-scored");

    test::practiseLesson(app(), 1);
    arrive(ResultScreen::NAME, 60s);
    need(StateManager::currentScore > 0, "the lesson scored nothing");
    ui().step(1s);
    shoot("lesson-result");
}

// Checks the footprint by its pixels as well as its objects, since a text or line can exist and
// still be covered. It also keeps the disc pictures that `secondDevice` compares with.
void Tour::footprint() {
    tap(QStringLiteral("继续OralNest"));
    arrive(CourseScreen::NAME);
    tapBackArea();
    arrive(UnitScreen::NAME);
    tab(QStringLiteral("服务"), SettingScreen::NAME);
    tap(*shown<SettingScreen>().list().row(0)->labelField());
    arrive(HomeScreen::NAME);
    if (ui().find(QStringLiteral("今天不提示")))
        tap(QStringLiteral("今天不提示"));
    need(!shown<HomeScreen>().items().empty(), "the footprint shows no day");
    need(ui().findContaining(QStringLiteral("Hello")), "the footprint does not show the lesson");
    // The picture must be of a window at rest; every measurement below reads this one grab.
    ui().settle();
    const QImage shown = ui().stage().grab();
    const double scale = UiManager::scale;
    // The time line, 3 wide at x 90, is all that is drawn left of the cards between the sub-header and the
    // first marker, and near the bottom.
    for (const double y : {145.0, UiManager::HEIGHT + UiManager::offetHeight - 10.0}) {
        // Positions are in design units and the picture in pixels, hence the scale. At a scale of
        // 1 the line may be 2 to 4 pixels wide, at 1.5 from 3 to 6.
        const int width = marked(shown, int(y * scale), 0, int(120 * scale));
        need(std::abs(width - 3 * scale) <= 1.5,
             QString("the footprint's time line is %1 pixels wide at y %2, not 3 units").arg(width).arg(y));
    }
    // Every unit's green name shows, under nothing.
    const QColor green(0x1ABB9B);
    int names = 0;
    for (display::TextField* text : ui().all<display::TextField>()) {
        if (text->format().color != green ||
            !insideA(*text, [](const display::Sprite& s) { return dynamic_cast<const HomeItem*>(&s); }))
            continue;
        ++names;
        // Cut to the picture, so that no pixel outside it is read. A name wholly outside leaves an
        // empty area and fails below, as 0 is not more than 0.
        const QRect area = ui().visibleArea(*text).toAlignedRect() & shown.rect();
        int greenPixels = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                greenPixels += near(shown.pixelColor(x, y), green);
        // Letters fill only a part of their area, so a twentieth is enough: of 100 x 20 pixels,
        // more than 100 must be green.
        need(greenPixels > area.width() * area.height() / 20,
             QString("the unit name \"%1\" does not show on the footprint").arg(text->text()));
    }
    // Without this, a footprint with no green names would pass, the loop having had nothing to
    // check.
    need(names > 0, "the footprint names no unit");
    footprintDiscs_ = footprintDiscs();
    need(!footprintDiscs_.isEmpty(), "the footprint shows no score disc for the lesson practised");
    shoot("footprint");
}

QStringList Tour::footprintDiscs() {
    // The discs grow into place, so they get a second before they are measured.
    ui().step(1s);
    QStringList pictures;
    for (PracticeItemScore* disc : ui().all<PracticeItemScore>()) {
        if (!insideA(*disc, [](const display::Sprite& s) { return dynamic_cast<const HomeItem*>(&s); }))
            continue;
        // The level picture has grown from its middle to the disc's whole 64 units.
        double width = 0;
        // A disc may hold several pictures; the widest counts. With none the width stays 0 and the
        // check fails.
        for (int i = 0; i < disc->numChildren(); ++i)
            if (auto* picture = dynamic_cast<display::Image*>(disc->getChildAt(i)))
                width = std::max(width, ui().visibleArea(*picture).width());
        // At a scale of 1, widths from 62.5 to 65.5 pass.
        need(std::abs(width - 64 * UiManager::scale) <= 1.5,
             QString("a score disc of the footprint is %1 pixels wide, not 64 units").arg(width));
        // The names keep the order in which the discs are found, which the comparison in
        // `secondDevice` relies on.
        pictures << disc->pictureName();
    }
    return pictures;
}

} // namespace oralnest::tour
