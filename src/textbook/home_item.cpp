/*
 * Builds the card for one day from the learning log, working downwards and adding up heights as it
 * goes. The card asks for the day's units, each unit for its lessons, and each lesson reports the
 * step to the next one. These steps add up to the block's height and then to the card's, which the
 * screen needs to place the following card. Nothing is read again after the first build.
 */
#include "textbook/home_item.h"

#include "records/data_manager.h"
#include "records/log_data.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/home_rules.h"
#include "textbook/score_disc.h"
#include "textbook/unit_layout.h"

namespace oralnest {
namespace {

// Clear of the 10 unit corners of the 50 x 50 rounded skins.
constexpr QRectF GRID{12, 12, 26, 26};
constexpr int NAME_LENGTH = 16;

std::unique_ptr<display::TextField> plain(const QString& text, double size, QColor colour,
                                          bool bold = false) {
    auto field = UiManager::getTextField(text, 0, 0, 0, 0, colour, size, bold);
    field->setWordWrap(false);
    return field;
}

} // namespace

HomeItem::HomeItem(Row day, int bookId) : day_(std::move(day)), bookId_(bookId) {}

void HomeItem::onStageChanged(bool onStage) {
    Sprite::onStageChanged(onStage);
    if (onStage)
        build();
}

// Can be called directly or by reaching the display, whichever comes first; the second call does
// nothing. The frame is added first, to lie behind the blocks, but sized last, when the height is
// known. One unit with one lesson and no remark gives 10 + 136 + 10 = 156.
void HomeItem::build() {
    if (built_)
        return;
    built_ = true;
    auto* frame = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, GRID));
    double y = 10;
    for (const Row& unit : CourseLogDayData::getCourseLogDayUnit(day_.integer("createTime"), bookId_))
        y += addUnit(unit, y) + 10;
    height_ = y;
    frame->setSize(WIDTH, height_);
}

double HomeItem::addUnit(const Row& unit, double y) {
    auto* block = make<display::Sprite>();
    block->setPosition(20, y);
    const auto [name, format] =
        textbook::fitted(unit.text("name"),
                         {.font = UiManager::font, .size = 30, .color = QColor(0x1ABB9B), .bold = true}, 440);
    block->make<display::TextField>(name, format);
    auto* line =
        block->addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, {1, 1, 1, 1}));
    line->setSize(440, 1);
    line->setY(45);
    // The 46 covers the heading and its line at 45. Lessons start at 55, and that gap of 9 is not
    // counted in the returned height: steps of 90 and 125 give 261.
    double height = 46;
    double lessonY = 55;
    for (const Row& lesson : CourseLogDayData::getCourseLogDayCourse(unit.integer("createTime"), bookId_,
                                                                     int(unit.integer("unitId")))) {
        const double step = addLesson(lesson, *block, lessonY);
        lessonY += step;
        height += step;
    }
    return height;
}

double HomeItem::addLesson(const Row& lesson, display::Sprite& block, double y) {
    // The name is cut before it is escaped, since cutting afterwards could split an entity such as
    // &amp; in two.
    const QString name = UiManager::escape(textbook::cut(lesson.text("courseName"), NAME_LENGTH));
    // Passing both values to one arg call fills them in a single pass, so a "%2" inside a lesson
    // name stays as text.
    const QString html =
        QStringLiteral("<font size=\"30\">%1</font><font size=\"24\" color=\"#999999\"> | P%2</font>")
            .arg(name, UiManager::escape(lesson.text("coursePage")));
    auto nameLine = UiManager::getTextField(html, 0, 0, 300, 0, Qt::black, 30, false, true);
    nameLine->setY(y);
    block.addChild(std::move(nameLine));

    const int listen = int(lesson.integer("listen"));
    const int record = int(lesson.integer("record"));
    const int score = int(lesson.integer("score"));
    auto counts = plain(QStringLiteral("听了%1次 说了%2次").arg(listen).arg(record), 24, Qt::black);
    counts->setY(y + 45);
    block.addChild(std::move(counts));

    // The score stands on the name line, over to the right; a 64 high figure reaches into the counts line's
    // height but not its width.
    if (listen > 0 && record == 0) {
        // Listened to but not recorded, so there is no score to show. A lesson with neither count
        // falls through to the score branches.
        auto dash = plain(QStringLiteral("-"), 64, Qt::black);
        dash->setPosition(home::scoreX(score), y - 14);
        block.addChild(std::move(dash));
    } else if (DataManager::getIsShowIcon()) {
        auto disc = std::make_unique<PracticeItemScore>(32);
        disc->setPosition(355, y);
        auto* shown = block.addChild(std::move(disc));
        shown->show(score, true, false);
    } else {
        // The colour goes into the markup as a class name, with black when the score has none. The
        // figure's start depends on its digits: 7 stands at 380, 85 at 350 and 100 at 320.
        const QString colour = UiManager::getScoreColor(score).value_or(QStringLiteral("black"));
        const QString figure =
            QStringLiteral("<span class=\"fontname\"><span class=\"fontSizeMax\"><span class=\"%1\">%2"
                           "</span></span><span class=\"fontSizeSmall\">分</span></span>")
                .arg(colour)
                .arg(score);
        auto field = UiManager::getTextField(figure, 0, 0, 0, 0, Qt::black, 24, false, true, true);
        field->setWordWrap(false);
        field->setPosition(home::scoreX(score), y - 14);
        block.addChild(std::move(field));
    }

    const bool remark = lesson.integer("remark") > 0;
    // The badge starts at y + 80 and ends at y + 115, inside the longer step of 125 that a remark
    // brings; without one the step is 90.
    if (remark) {
        auto* badge = block.addChild(
            TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK_ROUND_SMALL, {6, 6, 38, 38}));
        badge->setSize(170, 35);
        badge->setY(y + 45 + 35);
        auto text = plain(QStringLiteral("老师评语:Good!"), 24, Qt::white);
        text->setPosition((170 - text->textWidth()) / 2, y + 45 + 35 + 3);
        block.addChild(std::move(text));
    }
    return home::lessonStep(remark);
}

} // namespace oralnest
