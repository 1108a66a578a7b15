/*
 * Builds a notice page for each listening question and decides which recording belongs to it. The
 * page only displays text; the screen reads the file name from the page's question and compares it
 * with the audio already started, so that a page turn need not interrupt a shared recording.
 */
#include "workbook/unit_paty25_screen.h"

#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"

namespace oralnest::workbook {
namespace {

constexpr double PAGE_WIDTH = 640;

} // namespace

Exercise25Item::Exercise25Item(double height) : ExercisePage(ID, height) {}

void Exercise25Item::setItem(const QuestionPtr& question) {
    ExercisePage::setItem(question);
    destory();
    auto* card = addChild(
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, QRectF(10, 10, 30, 30)));
    card->setPosition(20, 20);
    card->setSize(600, pageHeight() - 40);

    auto* notice = addChild(UiManager::getTextField(NOTICE, 0, 60, PAGE_WIDTH, 0, QColor(0x333333), 24, true,
                                                    false, false, "center"));
    notice->setWidth(PAGE_WIDTH);

    // The question goes into HTML below, so it is escaped to keep a "<" or "&" as plain text. A
    // null question leaves just the prompt.
    const QString where = question ? UiManager::escape(question->question) : QString();
    auto* line = addChild(std::make_unique<display::TextField>(
        QString(), display::TextFormat{.size = 24, .bold = true, .align = display::Align::Center}));
    line->setWidth(PAGE_WIDTH);
    // Both values go in with one arg() call, which replaces in a single pass: a "%1" inside the
    // question text stays as it is.
    line->setHtml(QStringLiteral("<p align=\"center\"><font size=\"24\" color=\"#333333\">%1</font>"
                                 "<font size=\"36\" color=\"#299EC3\">%2</font></p>")
                      .arg(OPEN_AT, where));
    line->setY(110);
}

UnitPaty25Screen::UnitPaty25Screen()
    : ListenScreen(NAME, {.redo = false, .answerBar = false, .barInAnswerMode = true},
                   listenLayout(140, 230, true)) {}

std::unique_ptr<ExercisePage> UnitPaty25Screen::makePage(double height) {
    return std::make_unique<Exercise25Item>(height);
}

// The index is ignored: the file comes from the current page, and is empty when there is no page
// or no question.
QString UnitPaty25Screen::audioFor(int) const {
    const ExercisePage* page = currentPage();
    return page && page->vo() ? page->vo()->mp3 : QString();
}

bool UnitPaty25Screen::playsOnAt(int index) const {
    const QString& started = audio().started();
    const bool inRange = index >= 0 && index < int(pages().size());
    const QuestionPtr question = inRange ? pages()[size_t(index)]->vo() : nullptr;
    // With nothing started the answer is true for any index. Otherwise, if pages 0 and 1 share a
    // file and page 2 has another, a turn from 0 to 1 plays on and a turn to 2 does not; an index
    // out of range gives false.
    return started.isEmpty() || (question && question->mp3 == started);
}

} // namespace oralnest::workbook
