/*
 * Turns taps on pictures into lines between two columns, and the lines into stored answers. A page
 * registers through `setPage`, hands over its record, adds its model pairs and then calls
 * `initLine`, which replays stored answers through the same path as taps. `weldLine` collects each
 * finished pair in `drawn_`, which `grade` later saves and `redo` uses to find the rows to delete.
 * The picture pointers kept here belong to the page, so they must be dropped before it tears its
 * pictures down.
 */
#include "workbook/unit_paty6_commmand.h"

#include "base/unit_message.h"
#include "content/question_store.h"
#include "platform/display/shapes.h"
#include "records/edition_data.h"
#include "workbook/listen_grading.h"
#include "workbook/pager.h"
#include "workbook/select_rect.h"

namespace oralnest::workbook {
namespace {

const QColor LINE(0x1ABB9A);
constexpr double LINE_WIDTH = 5;

} // namespace

UnitPaty6Commmand::UnitPaty6Commmand() {
    // Registered once for all builds, so it compares the question being left with the first one of
    // the current record and ignores other pages.
    UnitMessage::dispatch().addEventListener(
        UnitScrolling::CHECK_PAPERS, *this, [this](const QuestionPtr& left) {
            if (left && !vo_.childAry.empty() && left == vo_.childAry.front())
                grade();
        });
}

void UnitPaty6Commmand::setPage(UnitPaty6Item* page) {
    page_ = page;
    start_ = nullptr;
    line_.clear();
    marked_.clear();
    step_ = 0;
    // Tearing down also forgets the drawn pairs; for a new page `initLine` resets them before it
    // draws.
    if (!page)
        drawn_.clear();
}

void UnitPaty6Commmand::unitPaty6ChildItem(UnitPaty6ChildItem& picture) {
    if (picture.accepting())
        weldLine(picture);
}

// The first tap opens a line, a tap in the other column closes it, and a tap in the same column
// moves the start there. Left 0, left 2, right 3 joins 2 and 3 and leaves 0 free.
void UnitPaty6Commmand::weldLine(UnitPaty6ChildItem& picture) {
    ++step_;
    if (step_ == 1 || !start_) {
        step_ = 1;
        start_ = &picture;
        picture.rect().setVisible(true);
        marked_.push_back(&picture);
        line_ = {&picture};
    } else if (picture.vo().lr != start_->vo().lr) {
        picture.rect().setVisible(true);
        marked_.push_back(&picture);
        if (page_)
            page_->drawing().addChild(
                display::makeLine(start_->centre(), picture.centre(), LINE_WIDTH, LINE));
        drawn_ << getTAnswer(*start_, picture);
        // Both ends stop taking taps, so a picture has at most one line.
        start_->setAccepting(false);
        picture.setAccepting(false);
        step_ = 0;
        line_.clear();
        start_ = nullptr;
    } else {
        // Hiding comes before showing, because a second tap on the start itself lands here too and
        // must leave it marked.
        start_->rect().setVisible(false);
        picture.rect().setVisible(true);
        std::ranges::replace(marked_, start_, &picture);
        line_ = {&picture};
        start_ = &picture;
        step_ = 1;
    }
    // While a line is open, the drawing layer is raised above its siblings, so that pictures do
    // not cover the lines.
    if (start_ && page_)
        page_->drawing().parent()->setChildIndex(&page_->drawing(),
                                                 page_->drawing().parent()->numChildren() - 1);
}

QString UnitPaty6Commmand::getRAnswer(const UnitPaty6ChildItem& picture) {
    if (picture.vo().lr != 0)
        return {};
    const QString pair =
        picture.vo().parentId + "-" + QString::number(picture.vo().id) + "-" + picture.vo().record;
    // Each call appends, so the page clears the model first and calls this once per left picture.
    model_ << pair;
    return pair;
}

QString UnitPaty6Commmand::getTAnswer(const UnitPaty6ChildItem& one, const UnitPaty6ChildItem& other) {
    const UnitPaty6ChildItem& left = one.vo().lr == 0 ? one : other;
    const UnitPaty6ChildItem& right = one.vo().lr == 0 ? other : one;
    return pairText(left.vo().parentId, left.vo().id, right.vo().id);
}

// Clears the view and the marks but leaves the stored rows alone, unlike `redo`.
void UnitPaty6Commmand::reset() {
    if (page_)
        page_->drawing().removeChildren();
    drawn_.clear();
    line_.clear();
    step_ = 0;
    start_ = nullptr;
    for (UnitPaty6ChildItem* picture : marked_) {
        picture->setAccepting(true);
        picture->rect().setVisible(false);
    }
    marked_.clear();
}

void UnitPaty6Commmand::initLine(const std::vector<UnitPaty6ChildItem*>& pictures) {
    reset();
    const int count = int(pictures.size());
    for (int index = 0; index < count; index += 2) {
        UnitPaty6ChildItem& left = *pictures[size_t(index)];
        const std::optional<QuestionInfo> stored = QuestionStore::load(QuestionVO{.id = left.vo().parentId});
        // The stored number is the child index of the right picture: with six pictures, 3 is the
        // right one of the second row. 0 is the first left picture, and 6 or more is past the end.
        if (!stored || stored->record <= 0 || stored->record >= count)
            continue;
        UnitPaty6ChildItem& right = *pictures[size_t(stored->record)];
        // A line needs both ends free; a row pointing at a picture already joined is left out.
        if (!left.accepting() || !right.accepting() || right.vo().lr != 1)
            continue;
        // Both ends are free and on opposite sides by now, so the two calls make a whole line and
        // leave none open.
        unitPaty6ChildItem(left);
        unitPaty6ChildItem(right);
    }
}

void UnitPaty6Commmand::redo() {
    for (UnitPaty6ChildItem* picture : marked_) {
        picture->setAccepting(true);
        picture->rect().setVisible(false);
    }
    // Has to run before `drawn_` is cleared, as the pairs name the questions whose rows are
    // deleted.
    for (const QString& pair : drawn_) {
        const int id = wholeId(pairQuestion(pair));
        if (id > 0 && QuestionData::getQuestion(id))
            QuestionData::deleteQuestion(id);
    }
    drawn_.clear();
    line_.clear();
    marked_.clear();
    start_ = nullptr;
    step_ = 0;
    if (page_)
        page_->drawing().removeChildren();
}

QuestionPtr UnitPaty6Commmand::questionOf(const QString& id) const {
    for (const QuestionPtr& question : vo_.childAry)
        if (question && question->id == id)
            return question;
    return nullptr;
}

void UnitPaty6Commmand::grade() {
    // One score is worked out from all the pairs and put in each row; a question with no line gets
    // no row here.
    const int score = matchScore(model_, drawn_);
    for (const QString& pair : drawn_) {
        const QuestionPtr question = questionOf(pairQuestion(pair));
        const std::optional<int> right = rightIndex(pairLetter(pair));
        if (!question || !right)
            continue;
        // `record` takes the child index that `initLine` reads to draw the line again.
        QuestionStore::save(*question,
                            {.isRecord = 1, .score = score, .isDo = 1, .record = *right, .record1 = pair});
    }
}

} // namespace oralnest::workbook
