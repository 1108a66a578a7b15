#pragma once

#include "exercise_screens_fixture.h"

namespace oralnest::test {

/// The tick grid, the word-bank exercises and the sample screens, real, with the other screens that the
/// pager leads to standing in.
class WordsTest : public ExerciseScreensTest {
protected:
    static inline const QString TICK = QStringLiteral("745133"), FILL = QStringLiteral("745141"),
                                CHOOSE = QStringLiteral("745142"), ORDER = QStringLiteral("745143");

    Screens screens() const override;

    /// Taps the shown word button of the current page that shows `word` (the `nth` such button).
    void tapWord(const QString& word, int nth = 0);

    void storeRow(const QString& questionId, int score, const QString& record1, int isRecord = 1);
};

} // namespace oralnest::test
