/*
 * Shows a sentence whose blanks are filled from a word bank. filledSentence turns the question and
 * the words into text runs, for the learner's sentence as well as for the answer key. On refresh
 * the sentence is set first, because its height decides the card, the card the word buttons, and
 * the buttons the place of the key, handed on through `wordsBottom_`.
 */
#include "workbook/unit_paty16_item.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "workbook/grading.h"

namespace oralnest::workbook {
namespace {

const QString BLANK = QStringLiteral("___");
constexpr double CARD_X = 20, CARD_Y = 10, TEXT_WIDTH = 580;
const display::TextFormat SENTENCE{.size = 30, .color = QColor(0x333333), .bold = true};

} // namespace

QStringList sentenceParts(const QString& sentence) {
    return sentence.split(BLANK);
}

// "I ___ to ___." with the words "go" and "" gives "I ", " go " as a filled run, " to ", "___" and
// "."; with `dropEmpty` the "___" is left out.
std::vector<SentenceRun> filledSentence(const QString& sentence, const QStringList& words, bool dropEmpty) {
    const QStringList parts = sentenceParts(sentence);
    std::vector<SentenceRun> runs;
    for (int k = 0; k < parts.size(); ++k) {
        runs.push_back({parts[k]});
        // The split yields one part more than there are blanks, so no blank follows the last part.
        if (k == parts.size() - 1)
            break;
        // QStringList::value gives an empty string past the end, so a list that is too short
        // leaves the remaining blanks unfilled.
        const QString word = words.value(k);
        if (!word.isEmpty())
            runs.push_back({' ' + word + ' ', true});
        else if (!dropEmpty)
            runs.push_back({BLANK});
    }
    return runs;
}

Exercise16Item::Exercise16Item(double height) : WordBankPage(ID, height) {}

void Exercise16Item::buildPage() {
    card_ = &card(CARD_X, CARD_Y, 600, 40);
    // A filled blank reads in the sentence's own colour, set apart by its underline alone.
    sentence_ = content().make<SentenceText>(TEXT_WIDTH, SENTENCE, SENTENCE.color);
    sentence_->setPosition(CARD_X + 10, CARD_Y + 10);
}

void Exercise16Item::refresh() {
    if (!sentence_ || !vo_)
        return;
    const QStringList bank = bankWords();
    QStringList words;
    for (int index : chosen_)
        words << (index >= 0 && index < bank.size() ? bank[index] : QString());
    sentence_->setRuns(filledSentence(vo_->question, words));
    const double cardHeight = sentence_->textHeight() + 40;
    card_->setHeight(cardHeight);
    wordsBottom_ = layoutWords({.left = 20, .top = CARD_Y + cardHeight + 30, .right = 620});
    // A key drawn already follows the buttons as the sentence grows.
    moveAnswerKey(wordsBottom_ + 30);
}

QString Exercise16Item::sentenceText() const {
    return sentence_ ? sentence_->text() : QString();
}

void Exercise16Item::drawAnswerKey() {
    if (!vo_)
        return;
    double labelHeight = 0;
    // Relies on `wordsBottom_` from the last refresh.
    display::Sprite* key = openAnswerKey(wordsBottom_ + 30, 20, labelHeight);
    auto* sentence = key->make<SentenceText>(TEXT_WIDTH, SENTENCE, SENTENCE.color);
    sentence->setRuns(filledSentence(vo_->question, members(vo_->record), true));
    const double top = labelHeight + 20;
    auto* box = &card(20, 0, 600, sentence->textHeight() + 20);
    // The box can be made only once the text's height is known, so it comes after the sentence. It
    // is then moved from the page into the key, to take its place there, and set to index 0 to lie
    // behind the text.
    key->addChild(box->removeFromParent());
    box->setY(top);
    key->setChildIndex(box, 0);
    sentence->setPosition(30, top + 10);
}

} // namespace oralnest::workbook
