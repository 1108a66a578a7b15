/*
 * Compares a pupil's choice with the stored key text and builds the pair texts of the matching
 * exercise; nothing here keeps state. For matching, rightLetter and rightIndex are inverses over
 * the odd child indices, pairText writes a drawn line with that letter, and matchScore compares
 * such lines as whole strings.
 */
#include "workbook/listen_grading.h"

#include "workbook/grading.h"

namespace oralnest::workbook {

int chooseScore(const QString& key, int choice) {
    const std::optional<int> right = letterIndex(key);
    return objective(right && *right == choice);
}

QString keyIndexText(const QString& key) {
    const std::optional<int> index = letterIndex(key);
    return index ? QString::number(*index) : QString();
}

int numberScore(const QString& record, int number) {
    return objective(record == QString::number(number));
}

QString rightLetter(int childIndex) {
    // Left pictures sit at even indices and so get no letter; index 5 is row 5 / 2 = 2, the letter
    // "C".
    return childIndex % 2 == 1 ? letterOf(childIndex / 2, 5) : QString();
}

std::optional<int> rightIndex(const QString& letter) {
    const std::optional<int> row = letterIndex(letter, 5);
    return row ? std::optional(*row * 2 + 1) : std::nullopt;
}

QString pairText(const QString& leftQuestionId, int leftIndex, int rightChildIndex) {
    return leftQuestionId + "-" + QString::number(leftIndex) + "-" + rightLetter(rightChildIndex);
}

QString pairQuestion(const QString& pair) {
    return pair.section('-', 0, 0);
}

QString pairLetter(const QString& pair) {
    return pair.section('-', -1);
}

int matchScore(const QStringList& modelPairs, const QStringList& drawnPairs) {
    // Extra drawn pairs cost nothing, and an empty model list scores 100.
    for (const QString& pair : modelPairs)
        if (!drawnPairs.contains(pair))
            return 0;
    return 100;
}

QString judgeAnswer(const QString& record) {
    QString shown = record;
    return shown.replace('0', QStringLiteral("错")).replace('1', QStringLiteral("对"));
}

int judgeScore(const QString& record, int chosen) {
    const int expected = judgeAnswer(record) == QStringLiteral("对") ? 1 : 0;
    return objective(chosen == expected);
}

} // namespace oralnest::workbook
