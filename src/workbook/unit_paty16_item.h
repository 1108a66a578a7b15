#pragma once

#include "workbook/exercise_word_bank.h"
#include "workbook/unit_paty16_sentence.h"

namespace oralnest::workbook {

/// The sentence's texts between its blanks ("___"): one more than there are blanks.
QStringList sentenceParts(const QString& sentence);
/// The sentence with blank k showing `words[k]` marked, a blank before and after it (an empty word leaves
/// "___"); with `dropEmpty` a blank without a word is left out instead.
std::vector<SentenceRun> filledSentence(const QString& sentence, const QStringList& words,
                                        bool dropEmpty = false);

/// A page of fill blanks (type 15): a sentence with blanks on a card and a bank of words under it; each
/// tapped word fills the next empty blank. In answer mode a page scored below 100 also shows the sentence
/// completed with the model words.
class Exercise16Item : public WordBankPage {
public:
    static inline const QString ID = QStringLiteral("Exercise16Item");

    explicit Exercise16Item(double height);

    void refresh() override;
    /// The sentence as it shows now, without markup.
    QString sentenceText() const;
    const SentenceText* sentence() const { return sentence_; }

protected:
    /// The exact model words.
    int score(const QStringList& chosen) const override {
        return vo_ ? exactWordsScore(vo_->record, chosen) : 0;
    }
    void buildPage() override;
    void drawAnswerKey() override;

private:
    display::Sprite* card_ = nullptr;
    SentenceText* sentence_ = nullptr;
    double wordsBottom_ = 0;
};

} // namespace oralnest::workbook
