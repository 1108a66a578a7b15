#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The grading rules of the listening exercises, plain functions over the values that the pages hold: listen
// and choose (type 7), listen and number (type 9), listen and match (types 3 and 14) and listen and judge
// (type 11). Listen only (type 13) stores nothing and has no rule.
namespace oralnest::workbook {

/// Listen and choose: 100 when the chosen option (0 = A) is the one that the key letter names, "A" to "F";
/// 0 for any other choice and for a key that is not one of those six capitals.
int chooseScore(const QString& key, int choice);
/// The key letter's option index as text ("B" -> "1"), "" when it is not "A" to "F".
QString keyIndexText(const QString& key);

/// Listen and number: 100 when the number tapped (1 to 5) is the picture's right number.
int numberScore(const QString& record, int number);
// Listen and number's exercise score and its one badge are the rounded mean of all its pictures' scores
// (`exerciseResult`, grading.h).

/// Listen and match. Pictures are numbered in one sequence: row r has its left picture at 2r and its right
/// picture at 2r + 1. Right pictures carry the letters "A" (index 1) to "E" (index 9).
QString rightLetter(int childIndex);
/// The child index of a right picture's letter, or nothing.
std::optional<int> rightIndex(const QString& letter);
/// A line's text: left question id, "-", left child index, "-", right letter ("12-0-B").
QString pairText(const QString& leftQuestionId, int leftIndex, int rightChildIndex);
/// The question id of a pair text (before the first "-") and its letter (after the last).
QString pairQuestion(const QString& pair);
QString pairLetter(const QString& pair);
/// All or nothing: 100 when every model pair is among the drawn ones.
int matchScore(const QStringList& modelPairs, const QStringList& drawnPairs);

/// Listen and judge: the model answer as shown, "1" read as "对" and "0" as "错" (in every "|" member).
QString judgeAnswer(const QString& record);
/// 100 when the value chosen (1 for the right picture, 0 for the wrong one) matches the model answer.
int judgeScore(const QString& record, int chosen);

} // namespace oralnest::workbook
