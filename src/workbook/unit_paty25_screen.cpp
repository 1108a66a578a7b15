#include "workbook/unit_paty25_screen.h"

#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/exercise_audio.h"
#include "workbook/pager.h"

namespace oralnest::workbook {
namespace {

constexpr double PAGE_WIDTH = 640;

ExerciseLayout listenOnlyLayout() {
    return {.bannerHeight = 140,
            .bannerSize = 30,
            .stripY = 230,
            .bottomBar = true,
            .redoButton = false,
            .playLabel = QStringLiteral("题目录音"),
            .stripBackground = true,
            .answerBar = false};
}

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

    const QString where = question ? UiManager::escape(question->question) : QString();
    auto* line = addChild(std::make_unique<display::TextField>(
        QString(), display::TextFormat{.size = 24, .bold = true, .align = display::Align::Center}));
    line->setWidth(PAGE_WIDTH);
    line->setHtml(QStringLiteral("<p align=\"center\"><font size=\"24\" color=\"#333333\">%1</font>"
                                 "<font size=\"36\" color=\"#299EC3\">%2</font></p>")
                      .arg(OPEN_AT, where));
    line->setY(110);
}

UnitPaty25Screen::UnitPaty25Screen() : ExerciseScreen(NAME, listenOnlyLayout()) {}

std::unique_ptr<ExercisePage> UnitPaty25Screen::makePage(double height) {
    return std::make_unique<Exercise25Item>(height);
}

void UnitPaty25Screen::pageChanged(int index) {
    turning_ = true;
    ExerciseScreen::pageChanged(index);
    turning_ = false;
}

void UnitPaty25Screen::stopSound() {
    if (turning_) {
        // A turn to a page of the same recording lets it play on.
        const ExercisePage* page = currentPage();
        const QString& started = audio().started();
        if (started.isEmpty() || (page && page->vo() && page->vo()->mp3 == started))
            return;
    }
    ExerciseScreen::stopSound();
}

} // namespace oralnest::workbook
