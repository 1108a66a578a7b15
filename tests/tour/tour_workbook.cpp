// The workbook: the unit list and a download, the part list, every kind of exercise answered by taps, swipes
// and speech, each part's result, an answer reopened from its badge, and the sample screens.
#include "tour_run.h"

#include "base/unit_message.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "shell/popup_manager.h"
#include "shell/ui_manager.h"
#include "support/app/app_steps.h"
#include "support/waiting.h"
#include "workbook/exercise_screen.h"
#include "workbook/listen_grading.h"
#include "workbook/practice_party_screen.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/read_aloud_command.h"
#include "workbook/read_aloud_page.h"
#include "workbook/record_item.h"
#include "workbook/unit_paty15_item.h"
#include "workbook/unit_paty18_screen.h"
#include "workbook/unit_paty22_screen.h"
#include "workbook/unit_paty23_screen.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_paty4_item.h"
#include "workbook/unit_paty5_item.h"
#include "workbook/unit_paty6_item.h"
#include "workbook/unit_paty7_item.h"
#include "workbook/unit_result_screen.h"

#include <map>

namespace oralnest::tour {
namespace {

using namespace workbook;

/// Every exercise type, named as its screenshots are.
const std::map<QString, QString> TYPES{
    {"2", "read-aloud"},        {"5", "look-and-read"},     {"6", "look-and-say"},
    {"1", "listen-and-answer"}, {"4", "look-and-answer"},   {"7", "listen-and-choose"},
    {"11", "listen-and-judge"}, {"9", "listen-and-number"}, {"3", "listen-and-match"},
    {"14", "match-colours"},    {"10", "listen-and-tick"},  {"15", "fill-blanks"},
    {"12", "choose-in-order"},  {"19", "words-in-order"},   {"13", "listen-only"},
};

/// The index of an option's letter, A being 0.
size_t letterIndex(const QString& letter) {
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'F')
        throw Failure("no option letter: " + letter);
    return size_t(letter[0].unicode() - 'A');
}

PracticePartyScreen* partList() {
    return dynamic_cast<PracticePartyScreen*>(ScreenManager::navigator()->activeScreen());
}

/// Where something is drawn along a line of the window: from the first to past the last pixel that differs
/// from the one where the line starts, in design units.
struct Span {
    double from = -1, to = -1;
};

/// The span drawn along a row (`Qt::Horizontal`) or a column of the window, `at` across it, from `from` to
/// `to`.
Span drawnAlong(const QImage& shown, Qt::Orientation along, double at, double from, double to) {
    const double scale = UiManager::scale;
    const bool row = along == Qt::Horizontal;
    const auto pixel = [&](int step) {
        return row ? shown.pixelColor(step, int(at * scale)) : shown.pixelColor(int(at * scale), step);
    };
    const int last = std::min(int(to * scale), row ? shown.width() : shown.height());
    const QColor ground = pixel(int(from * scale));
    Span span;
    for (int step = int(from * scale); step < last; ++step)
        if (pixel(step) != ground) {
            if (span.from < 0)
                span.from = step / scale;
            span.to = (step + 1) / scale;
        }
    return span;
}

Span drawnAcross(const QImage& shown, double y, double fromX = 0, double toX = UiManager::WIDTH) {
    return drawnAlong(shown, Qt::Horizontal, y, fromX, toX);
}

Span drawnDown(const QImage& shown, double x, double fromY, double toY) {
    return drawnAlong(shown, Qt::Vertical, x, fromY, toY);
}

/// Holds a span against the one the layout gives, within a unit and a half for the edges' smoothing.
QString misplaced(const QString& what, Span shown, double from, double to) {
    if (std::abs(shown.from - from) <= 1.5 && std::abs(shown.to - to) <= 1.5)
        return {};
    return QString("%1 is drawn from %2 to %3, not from %4 to %5")
        .arg(what)
        .arg(shown.from)
        .arg(shown.to)
        .arg(from)
        .arg(to);
}

} // namespace

void Tour::workbookUnits() {
    back();
    ui().step(500ms);
    tab(QStringLiteral("练习"), PracticeQXScreen::NAME);
    ui().step(500ms);
    const auto& rows = shown<PracticeQXScreen>().rows();
    need(!rows.empty(), "the workbook lists no units");
    PracticeItem* row = rows.front();
    need(row->lock().visible(), "the first unit is unlocked already");
    ui().settle();
    QImage shown = ui().stage().grab();
    // The book bar, 610 x 60 at y 110; the first row's bar, 610 x 80 at y 190, with its lock, 74 x 74 at its
    // right end, 5 in from the bar's edge.
    for (const QString& wrong :
         {misplaced("the book bar", drawnAcross(shown, 112), 15, 625),
          misplaced("the book bar", drawnDown(shown, 600, 95, 185), 110, 170),
          misplaced("the first unit's bar", drawnAcross(shown, 191), 15, 625),
          misplaced("the first unit's bar", drawnDown(shown, 300, 180, 290), 190, 270),
          misplaced("the first unit's lock", drawnAcross(shown, 230, 500, 622), 546, 620)})
        need(wrong.isEmpty(), wrong);
    shoot("workbook-units");
    tap(*row);
    need(ui().find(QStringLiteral("新内容需要下载，建议使用WIFI下载！")),
         "the download question does not show");
    ui().settle();
    shown = ui().stage().grab();
    // The panel, 560 x 244 at (40, 358), with its two buttons, 230 x 68 at (40, 135) and (290, 135) in it.
    for (const QString& wrong : {misplaced("the download question", drawnAcross(shown, 380), 40, 600),
                                 misplaced("the download question", drawnDown(shown, 45, 300, 700), 358, 602),
                                 misplaced("its buttons", drawnAcross(shown, 527, 45, 595), 80, 560),
                                 misplaced("its first button", drawnDown(shown, 90, 480, 590), 493, 561)})
        need(wrong.isEmpty(), wrong);
    shoot("workbook-download-question");
    const std::vector<int> progress =
        test::downloadWatchingTheBar(ui(), [&] { return !row->lock().visible(); });
    need(progress.size() >= 2, "the bar did not move");
    ui().step(500ms);
    shoot("workbook-unit-downloaded");
    tap(*row);
    arrive(PracticePartyScreen::NAME);
    need(test::waitUntil([] { return partList() && partList()->blocks().size() == 4; }),
         "the part list does not show four parts");
    ui().step(500ms);
    ui().settle();
    shown = ui().stage().grab();
    // The first part's grey band, 640 x 60 at y 100, and its first exercise row, 610 x 90 at (15, 170), left
    // of the list's scroll bar.
    for (const QString& wrong :
         {misplaced("the first part's band", drawnDown(shown, 600, 92, 168), 100, 160),
          misplaced("the first exercise's row", drawnAcross(shown, 172, 0, 630), 15, 625),
          misplaced("the first exercise's row", drawnDown(shown, 600, 162, 268), 170, 260)})
        need(wrong.isEmpty(), wrong);
    shoot("workbook-parts");
    answeredTypes_.clear();
}

void Tour::readAloudPart() {
    const PracticePartyChildItem& first = *shown<PracticePartyScreen>().blocks().at(0)->rows().at(0);
    test::scrollIntoView(ui(), first);
    tap(first);
    answerToResult("part-1");
}

void Tour::listeningPart() {
    tap(QStringLiteral("下一练习"));
    answerToResult("part-2");
}

void Tour::matchingPart() {
    tap(QStringLiteral("下一练习"));
    answerToResult("part-3");
}

void Tour::writingPart() {
    tap(QStringLiteral("下一练习"));
    answerToResult("part-4");
    QStringList missing;
    for (const auto& [type, name] : TYPES)
        if (!answeredTypes_.contains(type))
            missing << name;
    need(missing.isEmpty(), "never answered " + missing.join(", "));
}

void Tour::answerToResult(const QString& part) {
    QString exercise;
    for (int turn = 0; turn < 80 && app().screen() != UnitResultScreen::NAME; ++turn) {
        arrive(app().screen());
        ui().step(300ms);
        auto* screen = dynamic_cast<ExerciseScreen*>(ScreenManager::navigator()->activeScreen());
        need(screen && screen->exercise(), "no exercise shows but " + app().screen());
        const QString type = screen->exercise()->type;
        answerPage();
        answeredTypes_.insert(type);
        if (screen->exercise()->id != exercise) {
            exercise = screen->exercise()->id;
            const auto name = TYPES.find(type);
            shoot("exercise-" + (name == TYPES.end() ? "type-" + type : name->second));
        }
        next();
    }
    arrive(UnitResultScreen::NAME);
    ui().step(500ms);
    shoot(part + "-result");
    // Answered by the key, an exercise scores full marks; read aloud by the synthetic voice, a pass.
    const auto& blocks = shown<UnitResultScreen>().blocks();
    need(!blocks.empty(), "the result of " + part + " shows no exercises");
    for (const UnitResultItem* block : blocks) {
        const QString type = QString::number(block->vo().type);
        const int score = block->vo().score;
        if (QStringList{"7", "11", "9", "3", "14", "10", "15", "12", "19"}.contains(type))
            need(score == 100,
                 QString("%1 scored %2 for the right answers").arg(block->vo().name).arg(score));
        else if (QStringList{"2", "5", "6"}.contains(type))
            need(score >= 60, QString("%1 scored %2 for clear speech").arg(block->vo().name).arg(score));
    }
}

void Tour::answerPage() {
    auto& screen = shown<ExerciseScreen>();
    ExercisePage* page = screen.currentPage();
    need(page && page->vo(), "the exercise shows no question");
    const QuestionVO& question = *page->vo();
    const QString type = screen.exercise()->type;
    const auto tapOnPage = [&](const display::Sprite& sprite) {
        test::scrollIntoView(ui(), sprite);
        tap(sprite);
    };
    // Taps, on the page, the word buttons of the words in their order.
    const auto tapWords = [&](const QStringList& words) {
        for (const QString& word : words) {
            const auto labels = ui().findAll([&](const display::Sprite& s) {
                return s.shownText() == word && page->contains(&s) && s.parent() &&
                       s.parent()->numChildren() > 1;
            });
            need(!labels.empty(), "no word button " + word);
            tapOnPage(*labels.front());
        }
    };

    if (auto* reading = dynamic_cast<ReadAloudPage*>(page)) {
        int results = 0;
        const Owner listening;
        UnitMessage::dispatch().addEventListener(ReadAloudCommand::RECORD_RESULT, listening,
                                                 [&](const QuestionPtr&) { ++results; });
        app().sound().speak(
            test::joined({test::silence(300ms), test::synthesise(question.record.split('|').front())}));
        tap(reading->recordItem());
        need(ui().passUntil([&] { return results > 0; }, 60s),
             "the recording of " + question.id + " has no result");
        ui().pass(500ms);
    } else if (auto* choose = dynamic_cast<UnitPaty4Item*>(page)) {
        tapOnPage(*choose->options().at(letterIndex(question.record))->cover());
    } else if (auto* judge = dynamic_cast<UnitPaty7Item*>(page)) {
        // The first option is the tick.
        tap(*judge->options().at(judgeAnswer(question.record).startsWith(QStringLiteral("对")) ? 0 : 1));
    } else if (auto* number = dynamic_cast<UnitPaty5Item*>(page)) {
        // A row for each question of the exercise, in order.
        const auto& questions = screen.exercise()->childs;
        for (size_t row = 0; row < number->rows().size() && row < questions.size(); ++row)
            tapOnPage(*number->rows()[row]->orders().at(size_t(questions[row]->record.toInt() - 1)));
    } else if (auto* match = dynamic_cast<UnitPaty6Item*>(page)) {
        // The pictures go left and right row by row; a question's letter names the row of its right picture.
        const auto& questions = screen.exercise()->childs;
        for (size_t row = 0; row < questions.size(); ++row) {
            tapOnPage(*match->pictures().at(2 * row));
            tapOnPage(*match->pictures().at(2 * letterIndex(questions[row]->record) + 1));
        }
    } else if (auto* grid = dynamic_cast<Exercise15Item*>(page)) {
        for (const QString& cell : question.record.split('|')) {
            display::Sprite* box =
                grid->cell(cell.section('_', 0, 0).toInt(), cell.section('_', 1, 1).toInt());
            need(box, "no cell " + cell);
            tapOnPage(*box);
        }
    } else if (type == "15" || type == "12") {
        tapWords(question.record.split('|'));
    } else if (type == "19") {
        tapWords(question.record.split(' ', Qt::SkipEmptyParts));
    } else if (type == "13") {
        tap(UnitPaty25Screen::PLAY_LABEL);
        ui().pass(2s);
    } else {
        throw Failure("no way to answer the type " + type);
    }
    ui().step(300ms);
}

void Tour::next() {
    display::Sprite* button = ui().find(QStringLiteral("下一题"));
    need(button, "no \"下一题\" on " + app().screen());
    tap(*button);
    ui().step(300ms);
}

void Tour::answerFromBadge() {
    auto& result = shown<UnitResultScreen>();
    need(!result.blocks().empty() && !result.blocks().front()->badges().empty(), "the result has no badges");
    const QString before = app().screen();
    UnitResultChildItem& badge = *result.blocks().front()->badges().front();
    test::scrollIntoView(ui(), badge);
    tap(badge);
    need(test::waitUntil([&] { return app().screen() != before; }), "the badge opens nothing");
    arrive(app().screen());
    need(workbook::UnitInfo::isAnswer, "the exercise is not in answer mode");
    ui().step(500ms);
    shoot("answer-from-badge");
    back();
    if (ui().find(QStringLiteral("退出")))
        tap(QStringLiteral("退出"));
    need(test::waitUntil([&] {
             return app().screen() == UnitResultScreen::NAME || app().screen() == PracticePartyScreen::NAME;
         }),
         "the back key does not leave the answer");
    arrive(app().screen());
    if (app().screen() == UnitResultScreen::NAME) {
        back();
        arrive(PracticePartyScreen::NAME);
    }
    ui().step(500ms);
    shoot("workbook-parts-scored");
}

void Tour::sampleScreens() {
    // The app has no way of its own to these screens: they are opened as the part list opens a screen.
    for (const auto& [screen, name] : {std::pair{UnitPaty18Screen::NAME, "sample-summary"},
                                       {UnitPaty22Screen::NAME, "sample-overview"},
                                       {UnitPaty23Screen::NAME, "sample-passage"}}) {
        ScreenManager::gotoScreen(screen);
        arrive(screen);
        shoot(name);
        back();
        arrive(PracticePartyScreen::NAME);
    }
}

} // namespace oralnest::tour
