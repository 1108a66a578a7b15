#pragma once

#include "course/source.h"

namespace oralnest::course {

/// Throws CourseError naming the file and the item of the first fault: a duplicate id, a picture or sound
/// that the unit does not declare, an answer key that is not among the options, or content that its
/// exercise screen could not show or grade.
void check(const Course& course);

/// A put-in-order word as the app compares it: lower case, without ".", "?" and "!".
QString comparedWord(const QString& word);
/// The words that a put-in-order answer is graded against: the model sentence split at each blank, each
/// word compared as above, empty words left out.
QStringList modelWords(const QString& record);

/// The words of a put-in-order word list as the answer stores them: without ".", split at ", ".
QStringList bankWords(const QString& question);

} // namespace oralnest::course
