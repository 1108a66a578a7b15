/*
 * Builds what read-aloud exercise pages share: three audio buttons, the question text and, on
 * scored pages, a score badge. The constructor makes the parts; `placeButtons` and `placeBadge`
 * then move them into the given parent and position them. `restoreRow` brings back a stored score,
 * while `onRecordResult` shows a new one as it arrives. An unscored page has no badge, so its uses
 * are guarded.
 */
#include "workbook/read_aloud_page.h"

#include "base/unit_message.h"
#include "content/question_store.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "speech/scoring.h"
#include "workbook/play_item.h"
#include "workbook/read_aloud_command.h"
#include "workbook/record_item.h"
#include "workbook/score_item.h"
#include "workbook/user_play_item.h"

namespace oralnest::workbook {
namespace {

constexpr double CARD_X = 30, CARD_WIDTH = 580, FIRST_BUTTON_X = 70, BADGE_INSET = 5;

// `removeFromParent` hands over ownership, which `addChild` takes, so the item itself survives the
// move. An item already in place is returned untouched and keeps its order among the children.
template <class Item>
Item* move(Item* item, display::Sprite& parent) {
    if (item->parent() == &parent)
        return item;
    return static_cast<Item*>(parent.addChild(item->removeFromParent()));
}

} // namespace

double ReadAloudPage::buttonSide() {
    return CoreReportUI::instance().CORE_ITEM_HEIGHT / 3.0 + 20;
}

// The 80 leaves 40 free at each end of the card. A side of 120 gives (580 - 80 - 360) / 2 = 70,
// which puts the buttons at x 70, 260 and 450.
double ReadAloudPage::buttonGap() {
    return std::floor((CARD_WIDTH - 80 - 3 * buttonSide()) / 2);
}

std::unique_ptr<display::Sprite> readAloudCard(double height) {
    auto card =
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, QRectF(10, 10, 30, 30));
    card->setSize(CARD_WIDTH, height);
    card->setX(CARD_X);
    return card;
}

// The text is escaped first and its literal backslash-n pairs become line breaks afterwards; the
// other way round, the inserted tags would be escaped too.
QString ReadAloudPage::questionHtml(const QString& question) {
    return "<span class='fontname'><span class='black'><span class='fontSizeBig'>" +
           UiManager::escape(question).replace("\\n", "<br/>") + "</span></span></span>";
}

ReadAloudPage::ReadAloudPage(const QString& kind, double height, bool scored) : ExercisePage(kind, height) {
    play_ = make<PlayItem>();
    record_ = make<RecordItem>();
    user_ = make<UserPlayItem>();
    for (AudioItem* button : std::initializer_list<AudioItem*>{play_, record_, user_})
        button->setSide(buttonSide());
    if (!scored)
        return;
    badge_ = make<ScoreItem>();
    badge_->setVisible(false);
    UnitMessage::dispatch().addEventListener(
        ReadAloudCommand::RECORD_RESULT, *this,
        [this](const QuestionPtr& question) { onRecordResult(question); });
}

// The buttons receive the question that `vo_` holds at this moment, so it has to be set
// beforehand.
void ReadAloudPage::placeButtons(display::Sprite& parent, double top, bool withPlay) {
    play_ = move(play_, parent);
    record_ = move(record_, parent);
    user_ = move(user_, parent);
    const double step = buttonSide() + buttonGap();
    play_->setPosition(FIRST_BUTTON_X, top);
    record_->setPosition(FIRST_BUTTON_X + step, top);
    user_->setPosition(FIRST_BUTTON_X + 2 * step, top);
    play_->setVisible(withPlay);
    for (AudioItem* button : std::initializer_list<AudioItem*>{play_, record_, user_})
        button->creat(vo_);
    user_->init();
}

void ReadAloudPage::placeBadge(display::Sprite& parent, bool visible) {
    if (!badge_)
        return;
    badge_ = move(badge_, parent);
    badge_->setPosition(CARD_X + CARD_WIDTH - ScoreItem::SIDE - BADGE_INSET, BADGE_INSET);
    badge_->setVisible(visible);
}

// Without a stored row, or with one that has no recording, the page stays as it is.
void ReadAloudPage::restoreRow() {
    const std::optional<QuestionInfo> row = vo_ ? QuestionStore::load(*vo_) : std::nullopt;
    if (!row || !row->isRecord)
        return;
    user_->showPlay();
    if (badge_) {
        badge_->setVisible(true);
        badge_->updateScore(row->score);
    }
}

void ReadAloudPage::onRecordResult(const QuestionPtr& question) {
    // The dispatcher is shared, so results for other questions arrive here too and are told apart
    // by id.
    if (!question || !vo_ || question->id != vo_->id || !badge_)
        return;
    const int score = question->score.toInt();
    badge_->setVisible(true);
    badge_->updateScore(score);
    showHtml("<span class='black'><span class='fontSizeBig'>" +
             getColorSentence(question->result, question->record) + "</span></span>");
    tips_.count(score);
}

void ReadAloudPage::showHtml(const QString& html) {
    // Kept even while there is no text field to show it.
    html_ = html;
    if (text_)
        text_->setHtml(html, &UiManager::style());
}

void ReadAloudPage::destory() {
    // Drops the result listener first, so that no score reaches parts that are being taken down.
    cancelAll();
    play_->destory();
    record_->destory();
    user_->destory();
    if (badge_)
        badge_->destory();
    ExercisePage::destory();
}

} // namespace oralnest::workbook
