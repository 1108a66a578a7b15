// The textbook: the unit list and a download, the lesson list, a lesson spoken into the real scorer, its
// result, and the learning footprint.
#include "tour_run.h"

#include "account/setting_screen.h"
#include "records/state_manager.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "textbook/course_item.h"
#include "textbook/course_screen.h"
#include "textbook/home_screen.h"
#include "textbook/practice_screen.h"
#include "textbook/result_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"
#include "textbook/unit_item.h"
#include "textbook/unit_screen.h"

namespace oralnest::tour {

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
    need(progress.size() >= 2, "the bar did not move");
    ui().step(500ms);
    shoot("textbook-unit-downloaded");
    tap(*first);
    arrive(CourseScreen::NAME);
    ui().step(500ms);
    shoot("lessons");
}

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
    shoot("footprint");
}

} // namespace oralnest::tour
