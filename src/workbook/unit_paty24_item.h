#pragma once

#include "workbook/exercise_word_bank.h"

namespace oralnest::workbook {

/// Choose words in order's rule: 100 when the chosen words are the model words, in number, order, spelling
/// and case.
int chooseInOrderScore(const QString& record, const QStringList& chosen);

/// A page of choose words in order (type 12): a bank of words at the top and, on three writing lines under
/// it, the words tapped so far, separated by commas. In answer mode a page scored below 100 also shows the
/// model words.
class Exercise24Item : public WordBankPage {
public:
    static inline const QString ID = QStringLiteral("Exercise24Item");

    explicit Exercise24Item(double height);

    void refresh() override;
    QString writtenText() const;
    display::Sprite* answerKey() const { return key_; }

protected:
    QStringList bankWords() const override;
    void buildPage() override;
    void drawAnswerKey() override;

private:
    display::Sprite* card_ = nullptr;
    display::TextField* lines_ = nullptr;
    display::TextField* written_ = nullptr;
    display::Sprite* key_ = nullptr;
};

} // namespace oralnest::workbook
