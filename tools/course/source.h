#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace oralnest::course {

/// A fault in the course sources, as one line that names the file and the item.
class CourseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where an item was written, for messages.
struct Origin {
    QString file;
    int line = 0;

    QString describe() const { return QStringLiteral("%1:%2").arg(file).arg(line); }
};

/// A picture of the unit folder, drawn from one or more emoji (or short words).
struct Picture {
    QString fileName;
    QString drawing;
    Origin origin;
};

/// A model recording of the unit folder, spoken from its text.
struct Sound {
    QString fileName;
    QString text;
    Origin origin;
};

struct Sentence {
    int id = 0;
    QString display;
    QString record;
    QString say;
    QString picture;
    Origin origin;

    QString mp3() const { return QStringLiteral("s%1.mp3").arg(id); }
};

struct Lesson {
    int id = 0;
    QString name;
    QString page;
    QString cover;
    std::vector<Sentence> sentences;
    Origin origin;
};

struct Question {
    int id = 0;
    QString question;
    QString answer;
    QString record;
    QString mp3;
    Origin origin;
};

struct Exercise {
    int id = 0;
    QString name;
    int type = 0;
    std::vector<Question> questions;
    Origin origin;
};

struct Part {
    int id = 0;
    QString name;
    std::vector<Exercise> exercises;
    Origin origin;
};

enum class UnitKind { Textbook, Workbook };

/// One unit, which becomes one package.
struct Unit {
    UnitKind kind = UnitKind::Textbook;
    int id = 0;
    int bookId = 0;
    QString name;
    int page = 0;
    QString cover;
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::vector<Lesson> lessons;
    std::vector<Part> parts;
    Origin origin;

    const Picture* picture(const QString& fileName) const;
    const Sound* sound(const QString& fileName) const;
};

struct Book {
    int id = 0;
    int curriculumId = 0;
    QString name;
    QString english;
    int sequence = 0;
    QColor colour;
    QString mascot;
    Origin origin;
};

/// A row of the table that maps an exercise type to the screen that shows it.
struct ExerciseScreen {
    QString type;
    QString screen;
};

/// A row of the table that names the cover picture of a book.
struct CoverRow {
    int bookId = 0;
    int type = 0;
    int location = 0;
    QString fileName;
    Origin origin;
};

struct Course {
    std::vector<Book> books;
    std::vector<Unit> units;
    std::vector<ExerciseScreen> exerciseScreens;
    std::vector<CoverRow> covers;

    const Book* book(int id) const;
};

/// Reads every source below `folder`: "exercise-types.txt", "covers.txt" and each book's folder with its
/// "book.txt" and one file per unit. Throws CourseError on the first fault; `check` then finds the rest.
Course readCourse(const QString& folder);

/// Reads one unit or book file into `course` (exposed for tests).
void readSourceFile(const QString& path, Course& course);

/// The members of a field, split at "|".
QStringList members(const QString& field);

/// Whether a member names a picture file, by the test the app applies.
bool isPictureName(const QString& member);

} // namespace oralnest::course
