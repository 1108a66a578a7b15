#pragma once

#include <QString>

#include <vector>

namespace oralnest {

/// One lesson of a textbook unit, from "map.xml", with its values from the lesson's course_log row (0
/// without one). File names that lead out of the unit's folder read as empty.
struct Lesson {
    int id = 0;
    QString file, name, page, cover;
    int progress = 0, listen = 0, record = 0, score = 0;
};

/// One sentence of a lesson, from the lesson's file. `display` is HTML text in which a backslash followed by
/// "n" marks a line break; `record` is the text the pupil's recording is scored against. File names that
/// lead out of the unit's folder read as empty.
struct Sentence {
    int id = 0;
    QString img, display, record, mp3;
};

/// Reads the lesson list of a downloaded textbook unit.
class CourseData {
public:
    /// One lesson per `item` of the root of the unit's "map.xml", in file order; an empty list when the file
    /// is missing or malformed.
    static std::vector<Lesson> getCourseList(int curriculumId, int bookId, int unitId);

    /// What a textbook unit folder lacks to open, for the log: its "map.xml" and the file of every lesson
    /// it lists must be XML files, within what one unit may name (`UnitBudget`). Empty when it lacks
    /// nothing.
    static QString missing(const QString& folder);
};

/// Reads the sentences of one lesson.
class SentenceData {
public:
    /// One sentence per `item` of the root of the lesson's file ("ID.xml"), in file order; an empty list
    /// when the file is missing or malformed.
    static std::vector<Sentence> getSentenceList(int curriculumId, int bookId, int unitId, int courseId);
};

} // namespace oralnest
