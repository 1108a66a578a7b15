/*
 * Gives the word-bank exercises their shared page: word buttons to tap, the list of chosen words,
 * and storing and restoring the answer. `chosen_` holds indexes into `bankWords`, not words, so
 * two equal words remain separate buttons. A tap goes from `onTouch` to `tapWord`, which extends
 * the list, has the type redraw, and then grades and stores the words through `Grading`. `setItem`
 * goes the other way, turning the stored words back into indexes with `restore`.
 */
#include "workbook/exercise_word_bank.h"

#include "content/question_store.h"
#include "content/unit_info.h"
#include "platform/display/button.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

const QColor DARK(0x333333), BLUE(0x2A9EC3);

} // namespace

// Compares the joined text as a whole, so a partial answer earns nothing: for the record
// "I|am|here", choosing "I" and "am" gives "I|am" and scores 0.
int exactWordsScore(const QString& record, const QStringList& chosen) {
    return objective(chosen.join('|') == record);
}

WordBankPage::WordBankPage(const QString& kind, double height) : ExercisePage(kind, height) {
    content_ = make<display::ScrollContainer>(UiManager::WIDTH, height);
    content_->addEventListener(display::Sprite::TOUCH, touches_,
                               [this](const display::TouchEvent& touch) { onTouch(touch); });
}

// A width of 0 turns wrapping off, so the field measures its text on one line; `layoutWords`
// relies on this to size its boxes.
std::unique_ptr<display::TextField> WordBankPage::text(const QString& value, double width, bool blue) {
    auto field = std::make_unique<display::TextField>(
        value, display::TextFormat{.size = 30, .color = blue ? BLUE : DARK, .bold = true});
    if (width > 0)
        field->setWidth(width);
    else
        field->setWordWrap(false);
    return field;
}

void WordBankPage::setItem(const QuestionPtr& question) {
    content_->removeChildren();
    // `removeChildren` has just taken these sprites off the content, so the pointers are cleared
    // before `buildPage` or `refresh` could use them.
    words_ = nullptr;
    key_ = nullptr;
    chosen_.clear();
    ExercisePage::setItem(question);
    if (!vo_)
        return;
    content_->setWidth(vo_->num == 1 ? UiManager::WIDTH + 1 : UiManager::WIDTH);
    buildPage();
    const std::optional<QuestionInfo> row = QuestionStore::load(*vo_);
    std::optional<int> graded = row ? std::optional(row->score) : std::nullopt;
    if (row && row->isRecord != 0 && !row->record1.isEmpty()) {
        const QStringList stored = row->record1.split('|');
        // A stored answer is graded again by the page's own rule, and that result replaces the
        // stored score when deciding on the answer key.
        graded = score(stored);
        for (const std::optional<int>& index : restore(stored, bankWords()))
            chosen_.push_back(index.value_or(-1));
    }
    refresh();
    // `buildPage` or `refresh` may have drawn a key already; the check on `key_` prevents a second
    // one.
    if (row && UnitInfo::isAnswer && graded.value_or(0) < 100 && !key_)
        drawAnswerKey();
}

// With the bank "the", "cat", "the" and the stored words "the", "the", "dog", the result is 0, 2
// and none: the first "the" takes index 0, so the second moves on to 2.
std::vector<std::optional<int>> WordBankPage::restore(const QStringList& stored, const QStringList& bank) {
    std::vector<bool> taken(size_t(bank.size()), false);
    std::vector<std::optional<int>> indexes;
    for (const QString& word : stored) {
        std::optional<int> found;
        for (int i = 0; i < bank.size(); ++i)
            if (!taken[size_t(i)] && bank[i] == word) {
                taken[size_t(i)] = true;
                found = i;
                break;
            }
        indexes.push_back(found);
    }
    return indexes;
}

QStringList WordBankPage::chosenWords() const {
    const QStringList bank = bankWords();
    QStringList words;
    // Entries of -1 are skipped, so the result can be shorter than `chosen_`.
    for (int index : chosen_)
        if (index >= 0 && index < bank.size())
            words.append(bank[index]);
    return words;
}

void WordBankPage::clearData() {
    chosen_.clear();
    if (vo_)
        Grading::clear(*vo_);
    refresh();
}

void WordBankPage::destory() {
    // The touch listener is added only in the constructor, so `setItem` does not bring it back
    // after this.
    touches_.cancelAll();
    content_->removeChildren();
    words_ = nullptr;
    key_ = nullptr;
}

QStringList WordBankPage::bankWords() const {
    return vo_ ? members(vo_->answer) : QStringList();
}

double WordBankPage::layoutWords(const WordFlow& flow) {
    if (words_)
        words_->removeFromParent();
    words_ = content_->make<display::Sprite>();
    const QStringList shown = shownWords();
    double x = flow.left, y = flow.top, bottom = flow.top;
    for (int i = 0; i < shown.size(); ++i) {
        auto label = text(shown[i]);
        const double width = std::max(label->textWidth() + 20, flow.minWidth);
        const double height = label->textHeight() + 20;
        // The second condition lets a box wider than the whole row stay at the left edge; without
        // it such a box would first leave an empty row behind.
        if (x + width > flow.right && x > flow.left) {
            x = flow.left;
            y = bottom + flow.rowGap;
        }
        auto* box = words_->make<display::Sprite>();
        box->setPosition(x, y);
        box->addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, {5, 5, 40, 40}))
            ->setSize(width, height);
        label->setPosition((width - label->textWidth()) / 2, 10);
        box->addChild(std::move(label))->setTouchable(false);
        auto button = UiManager::getButton({}, 0, 0, width, height);
        button->setName(QString::number(i));
        box->addChild(std::move(button));
        bottom = std::max(bottom, y + height);
        const double end = x + width;
        x = flow.left;
        // Snaps the next box to a column. With the default flow, a box from 20 to 200 sends the
        // next to 230, while one ending at 290 sends it to 440, the first column at or past 320.
        // `step` must be positive or the loop would not end.
        while (x < end + flow.gap)
            x += flow.step;
    }
    return bottom;
}

display::Sprite& WordBankPage::card(double x, double y, double width, double height) {
    auto* made = content_->addChild(
        TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND_BORDER, {10, 10, 30, 30}));
    made->setPosition(x, y);
    made->setSize(width, height);
    return *made;
}

display::Sprite* WordBankPage::openAnswerKey(double y, double labelX, double& labelHeight) {
    key_ = content_->make<display::Sprite>();
    key_->setY(y);
    auto* label = key_->addChild(text(QStringLiteral("正确答案：")));
    label->setX(labelX);
    labelHeight = label->textHeight();
    return key_;
}

void WordBankPage::moveAnswerKey(double y) {
    if (key_)
        key_->setY(y);
}

QString WordBankPage::writingLines(double width, double size) {
    display::TextField probe(QString(), {.size = size, .bold = true});
    probe.setWidth(width);
    QString lines;
    // Tries one more underscore before keeping it, so the result is the longest run that stays
    // within three lines. If 40 fit on a line, the 121st opens a fourth and 120 are returned. The
    // bound of 500 ends the search for very wide fields.
    for (int i = 0; i < 500; ++i) {
        probe.setText(lines + "_");
        if (probe.numLines() > 3)
            break;
        lines += "_";
    }
    return lines;
}

void WordBankPage::onTouch(const display::TouchEvent& touch) {
    if (!words_ || !UiManager::isClick(*content_, touch) || touch.stoppedScroll)
        return;
    // Climbs from the touched sprite to the content, since the target may lie inside a button.
    // Only buttons under `words_` count, because their names are the word indexes given in
    // `layoutWords`.
    for (display::Sprite* hit = touch.target; hit && hit != content_; hit = hit->parent())
        if (auto* button = dynamic_cast<display::Button*>(hit); button && words_->contains(button)) {
            tapWord(button->name().toInt());
            return;
        }
}

void WordBankPage::tapWord(int index) {
    if (!vo_)
        return;
    const int bank = int(bankWords().size());
    // Entries of -1 count towards the limit too. Tapping a word already chosen adds nothing, yet
    // the answer is still redrawn and stored.
    if (int(chosen_.size()) < bank && std::ranges::find(chosen_, index) == chosen_.end())
        chosen_.push_back(index);
    refresh();
    const QStringList words = chosenWords();
    Grading::store(*vo_, words, score(words));
}

} // namespace oralnest::workbook
