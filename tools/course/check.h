#pragma once

#include "course/source.h"

namespace oralnest::course {

/// Throws CourseError naming the file and the item of the first fault: a duplicate id, a picture or sound
/// that the unit does not declare, an answer key that is not among the options, or content that its
/// exercise screen could not show or grade.
void check(const Course& course);

/// The words that a put-in-order answer is graded against: the model sentence without ".", "?" and "!",
/// lower-cased and split at each blank.
QStringList modelWords(const QString& record);

/// The words of a put-in-order word list as the answer stores them: without ".", split at ", ".
QStringList bankWords(const QString& question);

} // namespace oralnest::course
