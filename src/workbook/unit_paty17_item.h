#pragma once

#include "workbook/exercise_word_bank.h"

namespace oralnest::workbook {

// Word order's rule. The word list is the sentence's words joined by ", ", and may keep a full stop on its
// word; the answer is stored as the chosen list words without full stops.

/// The words as the buttons show them: the list split at ", ", unchanged.
QStringList orderShownWords(const QString& list);
/// The words as they are stored: the list without full stops, split at ", ".
QStringList orderBankWords(const QString& list);
/// A word as it is compared: lower case, without full stops, "?" and "!" (commas stay).
QString comparedWord(const QString& word);
/// The sentence's words as they are compared, empty words left out.
QStringList orderModelWords(const QString& sentence);
/// 100 when the chosen words, compared as above and without empty words, are the sentence's words in order.
int wordOrderScore(const QString& sentence, const QStringList& chosen);

/// A page of word order (type 19): the sentence's words jumbled on buttons under three writing lines, on
/// which the tapped words are written in order. In answer mode a page scored below 100 also shows the model
/// sentence.
class Exercise17Item : public WordBankPage {
public:
    static inline const QString ID = QStringLiteral("Exercise17Item");

    explicit Exercise17Item(double height);

    void refresh() override;
    /// The words written on the lines now.
    QString writtenText() const;

protected:
    int score(const QStringList& chosen) const override {
        return vo_ ? wordOrderScore(vo_->record, chosen) : 0;
    }
    QStringList bankWords() const override;
    QStringList shownWords() const override;
    void buildPage() override;
    void drawAnswerKey() override;

private:
    display::TextField* written_ = nullptr;
    double cardBottom_ = 0;
    double wordsBottom_ = 0;
};

} // namespace oralnest::workbook
