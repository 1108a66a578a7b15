/*
 * Reads the text sources of a course into one Course value. An item file goes through splitLines,
 * which sorts its lines into headers and fields, and then through a Reader, which appends a new
 * item for a header and applies a field to the item opened last. Nesting comes from line order
 * alone: a sentence joins the newest lesson, a question the newest exercise of the newest part.
 * The two table files skip the Reader and are cut into cells instead. The first fault ends the
 * reading with a CourseError.
 */
#include "course/source.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <limits>

namespace oralnest::course {

// Searches in source order, so the first of two pictures with the same file name wins. The result
// points into `pictures` and goes stale when that vector reallocates.
const Picture* Unit::picture(const QString& fileName) const {
    for (const Picture& picture : pictures)
        if (picture.fileName == fileName)
            return &picture;
    return nullptr;
}

// Also finds the recordings that a question's `say` field added, because setQuestion puts them
// into the same vector.
const Sound* Unit::sound(const QString& fileName) const {
    for (const Sound& sound : sounds)
        if (sound.fileName == fileName)
            return &sound;
    return nullptr;
}

// Reading stores a unit's `bookId` without looking it up, so callers must expect null for an id
// that no book file declared.
const Book* Course::book(int id) const {
    for (const Book& book : books)
        if (book.id == id)
            return &book;
    return nullptr;
}

// Splitting an empty string would give one empty member rather than none, hence the test. Empty
// members in between are kept: "a||b" gives "a", "" and "b".
QStringList members(const QString& field) {
    return field.isEmpty() ? QStringList{} : field.split(QLatin1Char('|'));
}

// Upper and lower case differ here but the position does not matter: "cat.png.bak" passes and
// "cat.PNG" does not.
bool isPictureName(const QString& member) {
    return member.contains(QLatin1String(".jpg")) || member.contains(QLatin1String(".png"));
}

namespace {

/// One line of a source file: either a header that opens an item or a field of the item last opened.
struct Line {
    Origin origin;
    bool header = false;
    QString key;
    // Filled for headers only. It stays text because pictures and sounds carry a file name here,
    // while the other items hand it to parseId.
    QString id;
    QString value;
};

// Both texts go in through one two-argument arg call, so a "%1" inside a path or message is not
// taken for a placeholder. As this does not return, the parse functions can use their value right
// after the check.
[[noreturn]] void fail(const Origin& origin, const QString& message) {
    throw CourseError(QStringLiteral("%1: %2").arg(origin.describe(), message).toStdString());
}

std::vector<Line> splitLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CourseError(QStringLiteral("%1: cannot be read").arg(path).toStdString());
    // The colon must follow the key directly. That tells "book: 3", a field of a unit, from "book
    // 3: Title", a header.
    static const QRegularExpression field(QStringLiteral("^([A-Za-z][A-Za-z0-9]*):\\s*(.*)$"));
    // The id ends at a space or colon and the title may be missing, so "question 4" gives the key
    // "question", the id "4" and an empty value.
    static const QRegularExpression header(QStringLiteral("^([A-Za-z]+)\\s+([^\\s:]+)\\s*(?::\\s*(.*))?$"));
    std::vector<Line> lines;
    const QStringList texts = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        // Blank lines and comments are counted too, so messages show the number that an editor
        // shows.
        const Origin origin{path, int(i + 1)};
        // "#" marks a comment only at the start of a line, so "colour: #ff8800" keeps its value.
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        if (const auto match = field.match(text); match.hasMatch())
            lines.push_back({origin, false, match.captured(1), {}, match.captured(2).trimmed()});
        else if (const auto match = header.match(text); match.hasMatch())
            lines.push_back(
                {origin, true, match.captured(1), match.captured(2), match.captured(3).trimmed()});
        else
            fail(origin, QStringLiteral("neither \"key: value\" nor \"kind id: title\": %1").arg(text));
    }
    return lines;
}

// The text comes separately because it may be a header's id, a field's value or a table cell. The
// line supplies the key and position for the message.
int parseId(const Line& line, const QString& text) {
    bool ok = false;
    // Parsed with 64 bits so that "3000000000" reaches the range test, which refuses it before the
    // narrowing to int could change it.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0 || value > std::numeric_limits<int>::max())
        fail(line.origin, QStringLiteral("%1 id \"%2\" is not a whole number above 0").arg(line.key, text));
    return int(value);
}

// Unlike parseId, this accepts 0 and negative numbers.
int parseNumber(const Line& line) {
    bool ok = false;
    const int value = line.value.toInt(&ok);
    if (!ok)
        fail(line.origin, QStringLiteral("%1 \"%2\" is not a whole number").arg(line.key, line.value));
    return value;
}

/// Reads the items of one file, keeping the item that each field belongs to.
class Reader {
public:
    // A new Reader serves each file while the course is shared. The flags below thus start afresh,
    // and a file cannot add items to the unit of the file before it.
    explicit Reader(Course& course) : course(course) {}

    void read(const std::vector<Line>& lines) {
        // A file of nothing but blank lines and comments adds nothing and is no fault.
        if (lines.empty())
            return;
        const Line& first = lines.front();
        if (!first.header || (first.key != "book" && first.key != "textbook" && first.key != "workbook"))
            fail(first.origin, QStringLiteral("a source starts with \"book\", \"textbook\" or \"workbook\""));
        for (const Line& line : lines) {
            if (line.header)
                open(line);
            else
                set(line);
        }
    }

private:
    enum class Item { Book, Unit, Lesson, Sentence, Part, Exercise, Question, Declaration };

    Course& course;
    // Selects the setter for the next field. Each header that `open` accepts must update it, or
    // fields would land on the wrong item.
    Item item = Item::Book;
    bool started = false;
    // Guards unit(): without it, a nested item in a book file would reach the last unit of an
    // earlier file, or an empty vector.
    bool inUnit = false;

    // These accessors take the last element without a check, so `open` must first make sure that
    // the parents exist. Their references go stale when the vector behind them grows.
    Unit& unit() { return course.units.back(); }
    Lesson& lesson() { return unit().lessons.back(); }
    Sentence& sentence() { return lesson().sentences.back(); }
    Part& part() { return unit().parts.back(); }
    Exercise& exercise() { return part().exercises.back(); }
    Question& question() { return exercise().questions.back(); }

    // Uses unit(), so `open` has to test inUnit before calling it.
    void expectIn(const Line& line, UnitKind kind, bool parentOpen) {
        if (unit().kind != kind || !parentOpen)
            fail(line.origin, QStringLiteral("\"%1\" is out of place here").arg(line.key));
    }

    void open(const Line& line) {
        const QString& key = line.key;
        if (started && (key == "book" || key == "textbook" || key == "workbook"))
            fail(line.origin, QStringLiteral("one book or unit per file"));
        if (key == "book") {
            course.books.push_back({.id = parseId(line, line.id), .name = line.value, .origin = line.origin});
            item = Item::Book;
        } else if (key == "textbook" || key == "workbook") {
            course.units.push_back({.kind = key == "textbook" ? UnitKind::Textbook : UnitKind::Workbook,
                                    .id = parseId(line, line.id),
                                    .name = line.value,
                                    .origin = line.origin});
            item = Item::Unit;
            inUnit = true;
        } else if (!inUnit) {
            fail(line.origin, QStringLiteral("\"%1\" belongs to a unit").arg(key));
        } else if (key == "picture") {
            // Declarations may stand between other items. They do not change which lesson or
            // exercise is newest, but a field directly after one is refused.
            unit().pictures.push_back({line.id, line.value, line.origin});
            item = Item::Declaration;
        } else if (key == "sound") {
            unit().sounds.push_back({line.id, line.value, line.origin});
            item = Item::Declaration;
        } else if (key == "lesson") {
            expectIn(line, UnitKind::Textbook, true);
            unit().lessons.push_back(
                {.id = parseId(line, line.id), .name = line.value, .origin = line.origin});
            item = Item::Lesson;
        } else if (key == "sentence") {
            expectIn(line, UnitKind::Textbook, !unit().lessons.empty());
            // The title fills both texts, so a later `display` or `record` field replaces just one
            // of them.
            lesson().sentences.push_back({.id = parseId(line, line.id),
                                          .display = line.value,
                                          .record = line.value,
                                          .origin = line.origin});
            item = Item::Sentence;
        } else if (key == "part") {
            expectIn(line, UnitKind::Workbook, true);
            unit().parts.push_back({.id = parseId(line, line.id), .name = line.value, .origin = line.origin});
            item = Item::Part;
        } else if (key == "exercise") {
            expectIn(line, UnitKind::Workbook, !unit().parts.empty());
            part().exercises.push_back(
                {.id = parseId(line, line.id), .name = line.value, .origin = line.origin});
            item = Item::Exercise;
        } else if (key == "question") {
            // The test for parts must come first, since part() needs one. A new part has no
            // exercises yet, so a question directly after it is refused even if the previous part
            // had some.
            expectIn(line, UnitKind::Workbook, !unit().parts.empty() && !part().exercises.empty());
            exercise().questions.push_back({.id = parseId(line, line.id), .origin = line.origin});
            item = Item::Question;
        } else {
            fail(line.origin, QStringLiteral("unknown item \"%1\"").arg(key));
        }
        started = true;
    }

    void set(const Line& line) {
        if (!started)
            fail(line.origin, QStringLiteral("field \"%1\" before any item").arg(line.key));
        // Setters return false for a key they do not know and throw by themselves for a bad value,
        // so the unknown-field message is needed in one place only.
        const bool known = [&] {
            switch (item) {
            case Item::Book:
                return setBook(line);
            case Item::Unit:
                return setUnit(line);
            case Item::Lesson:
                return setLesson(line);
            case Item::Sentence:
                return setSentence(line);
            case Item::Exercise:
                return setExercise(line);
            case Item::Question:
                return setQuestion(line);
            case Item::Part:
            case Item::Declaration:
                return false;
            }
            return false;
        }();
        if (!known)
            fail(line.origin, QStringLiteral("unknown field \"%1\" here").arg(line.key));
    }

    bool setBook(const Line& line) {
        Book& book = course.books.back();
        if (line.key == "curriculum")
            book.curriculumId = parseId(line, line.value);
        else if (line.key == "sequence")
            book.sequence = parseNumber(line);
        else if (line.key == "english")
            book.english = line.value;
        else if (line.key == "colour") {
            // QColor understands colour names as well as forms like "#ff8800". Text it cannot read
            // gives an invalid colour, which is refused below.
            book.colour = QColor(line.value);
            if (!book.colour.isValid())
                fail(line.origin, QStringLiteral("colour \"%1\" is not a colour").arg(line.value));
        } else if (line.key == "mascot")
            book.mascot = line.value;
        else
            return false;
        return true;
    }

    // The `book` field ties a unit to its book; the folder that holds the file plays no part in
    // it.
    bool setUnit(const Line& line) {
        if (line.key == "book")
            unit().bookId = parseId(line, line.value);
        else if (line.key == "page")
            unit().page = parseNumber(line);
        else if (line.key == "cover")
            unit().cover = line.value;
        else
            return false;
        return true;
    }

    bool setLesson(const Line& line) {
        if (line.key == "page")
            lesson().page = line.value;
        else if (line.key == "cover")
            lesson().cover = line.value;
        else
            return false;
        return true;
    }

    bool setSentence(const Line& line) {
        Sentence& s = sentence();
        if (line.key == "display")
            s.display = line.value;
        else if (line.key == "record")
            s.record = line.value;
        else if (line.key == "say")
            s.say = line.value;
        else if (line.key == "picture")
            s.picture = line.value;
        else
            return false;
        return true;
    }

    bool setExercise(const Line& line) {
        if (line.key != "type")
            return false;
        // Stored as a number without a look at the exercise-screen table, whose types are kept as
        // text.
        exercise().type = parseNumber(line);
        return true;
    }

    bool setQuestion(const Line& line) {
        Question& q = question();
        if (line.key == "question")
            q.question = line.value;
        else if (line.key == "answer")
            q.answer = line.value;
        else if (line.key == "record")
            q.record = line.value;
        else if (line.key == "mp3")
            q.mp3 = line.value;
        else if (line.key == "say") {
            // A question's own recording, named after the question.
            q.mp3 = QStringLiteral("q%1.mp3").arg(q.id);
            // For question 12 the name is "q12.mp3", and the unit gains a Sound of that name with
            // this text. The origin is the field's own line, so a message about the recording
            // points here rather than at the question's header.
            unit().sounds.push_back({q.mp3, line.value, line.origin});
        } else
            return false;
        return true;
    }
};

// Borrows Line for table rows: the whole trimmed row goes into `value`, while `key` and `id` stay
// empty.
std::vector<Line> tableRows(const QString& path) {
    std::vector<Line> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CourseError(QStringLiteral("%1: cannot be read").arg(path).toStdString());
    const QStringList texts = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')))
            rows.push_back({.origin = {path, int(i + 1)}, .value = text});
    }
    return rows;
}

void readExerciseScreens(const QString& path, Course& course) {
    for (const Line& row : tableRows(path)) {
        // Several spaces in a row count as one separator, so columns can be aligned, but a cell
        // cannot contain a space.
        const QStringList cells = row.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() != 2)
            fail(row.origin, QStringLiteral("a row is \"type screen\""));
        course.exerciseScreens.push_back({cells[0], cells[1]});
    }
}

void readCovers(const QString& path, Course& course) {
    for (const Line& row : tableRows(path)) {
        const QStringList cells = row.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() != 4)
            fail(row.origin, QStringLiteral("a row is \"book type location file\""));
        // parseId takes its wording and position from a Line, so this one lends it the name "book"
        // and the row's origin.
        Line line{.origin = row.origin, .key = QStringLiteral("book")};
        course.covers.push_back(
            {parseId(line, cells[0]), cells[1].toInt(), cells[2].toInt(), cells[3], row.origin});
    }
}

} // namespace

void readSourceFile(const QString& path, Course& course) {
    Reader(course).read(splitLines(path));
}

Course readCourse(const QString& folder) {
    const QDir dir(folder);
    Course course;
    readExerciseScreens(dir.filePath(QStringLiteral("exercise-types.txt")), course);
    readCovers(dir.filePath(QStringLiteral("covers.txt")), course);
    const QStringList books = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& book : books) {
        const QDir bookDir(dir.filePath(book));
        // Read by name, ahead of the loop, so that the book enters the course before its units and
        // a folder without "book.txt" is a fault.
        readSourceFile(bookDir.filePath(QStringLiteral("book.txt")), course);
        // Name order sets the order of `course.units`; "unit10.txt" comes before "unit2.txt".
        for (const QString& name : bookDir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            if (name != QLatin1String("book.txt"))
                readSourceFile(bookDir.filePath(name), course);
    }
    return course;
}

} // namespace oralnest::course
