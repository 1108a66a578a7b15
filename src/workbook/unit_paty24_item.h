#pragma once

#include "workbook/exercise_word_bank.h"

namespace oralnest::workbook {

/// A page of choose words in order (type 12): a bank of words at the top and, on three writing lines under
/// it, the words tapped so far, separated by commas. In answer mode a page scored below 100 also shows the
/// model words.
class Exercise24Item : public WordBankPage {
public:
    static inline const QString ID = QStringLiteral("Exercise24Item");

    explicit Exercise24Item(double height);

    void refresh() override;
    QString writtenText() const;

protected:
    /// The exact model words, in the order heard.
    int score(const QStringList& chosen) const override {
        return vo_ ? exactWordsScore(vo_->record, chosen) : 0;
    }
    void buildPage() override;
    void drawAnswerKey() override;

private:
    display::Sprite* card_ = nullptr;
    display::TextField* lines_ = nullptr;
    display::TextField* written_ = nullptr;
};

} // namespace oralnest::workbook
