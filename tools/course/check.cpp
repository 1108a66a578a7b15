/*
 * Refuses a course that the app could not present, by throwing CourseError at the first fault with
 * its place in the source. check() goes from the books and covers to the units, and from there
 * into lessons or exercises, carrying one Ids object that finds duplicate ids across the whole
 * course. Each workbook question passes a QuestionCheck for its exercise type, after which the
 * exercise is checked as a whole. The word helpers at the top bring sentences and word lists into
 * a form that can be compared.
 */
#include "course/check.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace oralnest::course {

// The form in which words are compared: "Tom." and "tom" both become "tom". Commas and apostrophes
// stay, and a lone "?" becomes empty.
QString comparedWord(const QString& word) {
    QString each = word.toLower();
    each.remove(QLatin1Char('.')).remove(QLatin1Char('?')).remove(QLatin1Char('!'));
    return each.trimmed();
}

// "I  am Tom." gives i, am, tom: the empty piece between the two blanks is dropped, as is a piece
// of nothing but stops.
QStringList modelWords(const QString& record) {
    QStringList words;
    for (const QString& word : record.split(QLatin1Char(' ')))
        if (const QString each = comparedWord(word); !each.isEmpty())
            words << each;
    return words;
}

QStringList bankWords(const QString& question) {
    QString text = question;
    return text.remove(QLatin1Char('.')).split(QStringLiteral(", "));
}

namespace {

[[noreturn]] void fail(const Origin& origin, const QString& item, const QString& message) {
    throw CourseError(QStringLiteral("%1: %2: %3").arg(origin.describe(), item, message).toStdString());
}

/// Remembers where each id of one kind was first seen.
class IdSpace {
public:
    explicit IdSpace(QString kind) : kind(std::move(kind)) {}

    // emplace leaves an existing entry alone, so `at` still holds the first use, which the message
    // names beside the new one.
    void add(int id, const Origin& origin) {
        const auto [at, fresh] = seen.emplace(id, origin);
        if (!fresh)
            fail(origin, QStringLiteral("%1 %2").arg(kind).arg(id),
                 QStringLiteral("duplicate id, first used at %1").arg(at->second.describe()));
    }

private:
    QString kind;
    std::map<int, Origin> seen;
};

// One set for the whole course, so an id may not come back in another unit either. Textbook and
// workbook units are counted apart, so one of each may share a number.
struct Ids {
    IdSpace books{QStringLiteral("book")};
    IdSpace textbooks{QStringLiteral("textbook unit")};
    IdSpace workbooks{QStringLiteral("workbook unit")};
    IdSpace lessons{QStringLiteral("lesson")};
    IdSpace sentences{QStringLiteral("sentence")};
    IdSpace parts{QStringLiteral("part")};
    IdSpace exercises{QStringLiteral("exercise")};
    IdSpace questions{QStringLiteral("question")};
};

/// Checks of one question, naming it in every message.
class QuestionCheck {
public:
    // Keeps references only, so the unit, exercise and question must outlive the check.
    QuestionCheck(const Unit& unit, const Exercise& exercise, const Question& question)
        : unit(unit), exercise(exercise), q(question), item(QStringLiteral("question %1").arg(question.id)) {}

    // What holds for any question comes first, then the rules of the exercise's type. A type
    // without a case gets only the common checks.
    void run() {
        picturesDeclared(q.question);
        picturesDeclared(q.answer);
        // A question without a recording passes here; checkAudio decides later whether the
        // exercise can do without it.
        if (!q.mp3.isEmpty() && !unit.sound(q.mp3))
            fault(QStringLiteral("sound \"%1\" is missing").arg(q.mp3));
        switch (exercise.type) {
        case 1:
        case 2:
        case 4:
            needRecord();
            break;
        case 5:
        case 6:
            pictureWithText();
            break;
        case 3:
        case 14:
            matchRow();
            break;
        case 7:
            choice();
            break;
        case 9:
            numbered();
            break;
        case 10:
            grid();
            break;
        case 11:
            judged();
            break;
        case 12:
            wordsInOrder();
            break;
        case 13:
            needQuestion();
            break;
        case 15:
            blanks();
            break;
        case 19:
            sentenceOrder();
            break;
        default:
            break;
        }
    }

private:
    const Unit& unit;
    const Exercise& exercise;
    const Question& q;
    QString item;

    [[noreturn]] void fault(const QString& message) const { fail(q.origin, item, message); }

    // Members that are not picture names are plain text and pass.
    void picturesDeclared(const QString& field) const {
        for (const QString& member : members(field))
            if (isPictureName(member) && !unit.picture(member))
                fault(QStringLiteral("picture \"%1\" is missing").arg(member));
    }

    void needRecord() const {
        needQuestion();
        if (q.record.trimmed().isEmpty())
            fault(QStringLiteral("no reference text in \"record\""));
    }

    void needQuestion() const {
        if (q.question.trimmed().isEmpty())
            fault(QStringLiteral("nothing to show in \"question\""));
    }

    // The comparison is exact, including case, so a key "a" does not match the option "A".
    void keyAmong(const QString& key, const QStringList& options) const {
        if (!options.contains(key))
            fault(
                QStringLiteral("answer key \"%1\" is not among the options %2").arg(key, options.join('|')));
    }

    // The keys by position: a count of 3 gives A, B, C.
    static QStringList letters(qsizetype count) {
        QStringList result;
        for (qsizetype i = 0; i < count; ++i)
            result << QString(QChar(char16_t(u'A' + i)));
        return result;
    }

    // The picture may come before or after the text. Two members without a picture fail, and so do
    // two pictures.
    void pictureWithText() const {
        const QStringList parts = members(q.question);
        const auto pictures = std::ranges::count_if(parts, isPictureName);
        if (pictures != 1 || parts.size() > 2)
            fault(QStringLiteral("\"question\" is one picture and at most one text"));
        needRecord();
    }

    void matchRow() const {
        const QStringList parts = members(q.question);
        if (parts.size() != 2 || !isPictureName(parts[0]) || !isPictureName(parts[1]))
            fault(QStringLiteral("\"question\" is a left and a right picture"));
        // Three rows allow the keys A to C, seven still only A to E. As checkMatchRows refuses a
        // repeated key, an exercise of this kind cannot pass with more than five rows.
        const qsizetype rows = std::min<qsizetype>(qsizetype(exercise.questions.size()), 5);
        keyAmong(q.record, letters(rows));
    }

    void choice() const {
        const QStringList options = members(q.answer);
        if (options.size() < 2 || options.size() > 6)
            fault(QStringLiteral("two to six options in \"answer\""));
        // The key is the letter of an option's position, not its text: with four options it is one
        // of A to D.
        keyAmong(q.record, letters(options.size()));
    }

    void numbered() const {
        const QStringList parts = members(q.question);
        if (parts.size() != 1 || !isPictureName(parts[0]))
            fault(QStringLiteral("\"question\" is one picture"));
        keyAmong(q.record, {"1", "2", "3", "4", "5"});
    }

    void judged() const {
        needQuestion();
        keyAmong(q.record, {"对", "错", "1", "0"});
    }

    void grid() const {
        const qsizetype columns = members(q.question).size();
        const qsizetype rows = members(q.answer).size();
        if (columns == 0 || rows == 0)
            fault(QStringLiteral("column headings in \"question\", row headings in \"answer\""));
        // Cells are named row_column from 0 and listed row by row: two columns and three rows give
        // 0_0, 0_1, 1_0, 1_1, 2_0, 2_1, so a cell's index grows in reading order.
        QStringList cells;
        for (qsizetype r = 0; r < rows; ++r)
            for (qsizetype c = 0; c < columns; ++c)
                cells << QStringLiteral("%1_%2").arg(r).arg(c);
        qsizetype last = -1;
        for (const QString& cell : members(q.record)) {
            // Must come before the lookup, so that `at` is a real index and not -1.
            keyAmong(cell, cells);
            const qsizetype at = cells.indexOf(cell);
            // 0_1 then 1_0 have the indexes 1 and 2 and pass; the other way round 1 follows 2 and
            // fails. A repeated cell equals `last` and fails as well.
            if (at <= last)
                fault(QStringLiteral("cells of \"record\" go row by row, each once"));
            last = at;
        }
        if (last < 0)
            fault(QStringLiteral("no cell to tick in \"record\""));
    }

    /// Each model word must be a bank word not yet used, since a word can be chosen once.
    void drawnFromBank(const QStringList& model, QStringList bank) const {
        // Tested ahead of the bank, where an empty entry could otherwise match an empty word.
        if (model.isEmpty() || model.contains(QString()))
            fault(QStringLiteral("empty word in \"record\""));
        for (const QString& word : model) {
            keyAmong(word, bank);
            // The used word is taken out once, so the model "a, a" needs two of "a" in the bank.
            // The bank is a copy, and the caller's list stays whole.
            bank.removeAt(bank.indexOf(word));
        }
    }

    void blanks() const {
        // A gap is exactly three underscores: count() includes overlapping matches, so a run of
        // four would count as two.
        const qsizetype count = q.question.count(QStringLiteral("___"));
        if (count == 0 || count != members(q.record).size())
            fault(QStringLiteral("one word of \"record\" for each \"___\" of \"question\""));
        drawnFromBank(members(q.record), members(q.answer));
    }

    // The bank may hold more words than the answer uses, unlike in sentenceOrder.
    void wordsInOrder() const { drawnFromBank(members(q.record), members(q.answer)); }

    void sentenceOrder() const {
        const QStringList model = modelWords(q.record);
        QStringList bank;
        // Both sides go through comparedWord, so a capital or a full stop in the sentence does not
        // make its word differ from the one in the list.
        for (const QString& word : bankWords(q.question))
            bank << comparedWord(word);
        drawnFromBank(model, bank);
        // Every model word has been found in the bank by now, so equal sizes mean that no bank
        // word is left over.
        if (model.size() != bank.size())
            fault(QStringLiteral("the word list holds exactly the words of the sentence"));
    }
};

/// Listening exercises need something to listen to.
void checkAudio(const Exercise& exercise) {
    const bool any =
        std::ranges::any_of(exercise.questions, [](const Question& q) { return !q.mp3.isEmpty(); });
    const bool first = !exercise.questions.empty() && !exercise.questions.front().mp3.isEmpty();
    const bool each =
        std::ranges::all_of(exercise.questions, [](const Question& q) { return !q.mp3.isEmpty(); });
    const std::set<int> fromEarlier{7, 11};
    const std::set<int> ownPage{2, 5, 6, 10, 12, 13, 15, 19};
    // Types 7 and 11 need a recording on their first question only, those of `ownPage` on each
    // question, and the rest on at least one. With a recording on the first of three questions,
    // type 7 passes and type 10 fails.
    const bool heard = fromEarlier.contains(exercise.type) ? first
                       : ownPage.contains(exercise.type)   ? each
                                                           : any;
    // Types 1 and 4 may go without recordings.
    if (!heard && exercise.type != 1 && exercise.type != 4)
        fail(exercise.origin, QStringLiteral("exercise %1").arg(exercise.id),
             QStringLiteral("a question has no recording to listen to"));
}

/// A right picture can be joined once, so two rows that name the same one could never both be right.
void checkMatchRows(const Exercise& exercise) {
    if (exercise.type != 3 && exercise.type != 14)
        return;
    std::map<QString, int> joined;
    for (const Question& q : exercise.questions) {
        // The keys have already passed matchRow, so equal text means the same right picture. The
        // first row keeps its entry, and its id goes into the message.
        const auto [at, fresh] = joined.emplace(q.record, q.id);
        if (!fresh)
            fail(q.origin, QStringLiteral("question %1").arg(q.id),
                 QStringLiteral("right picture \"%1\" is already the key of question %2")
                     .arg(q.record)
                     .arg(at->second));
    }
}

// Endings are compared with their case, so NAME.PNG is refused. This runs after the unit's
// contents, so a reference to a missing file is reported before a faulty declaration.
void checkDeclarations(const Unit& unit) {
    std::set<QString> names;
    for (const Picture& picture : unit.pictures) {
        const bool named = picture.fileName.endsWith(QLatin1String(".png")) ||
                           picture.fileName.endsWith(QLatin1String(".jpg"));
        if (!named || picture.drawing.trimmed().isEmpty())
            fail(picture.origin, QStringLiteral("picture %1").arg(picture.fileName),
                 QStringLiteral("a picture is NAME.png or NAME.jpg with the emoji to draw"));
        if (!names.insert(picture.fileName).second)
            fail(picture.origin, QStringLiteral("picture %1").arg(picture.fileName),
                 QStringLiteral("declared twice"));
    }
    for (const Sound& sound : unit.sounds) {
        if (!sound.fileName.endsWith(QLatin1String(".mp3")) || sound.text.trimmed().isEmpty())
            fail(sound.origin, QStringLiteral("sound %1").arg(sound.fileName),
                 QStringLiteral("a sound is NAME.mp3 with the text to speak"));
        if (!names.insert(sound.fileName).second)
            fail(sound.origin, QStringLiteral("sound %1").arg(sound.fileName),
                 QStringLiteral("declared twice"));
    }
}

void checkTextbook(const Unit& unit, Ids& ids) {
    if (unit.lessons.empty())
        fail(unit.origin, QStringLiteral("textbook unit %1").arg(unit.id), QStringLiteral("has no lesson"));
    for (const Lesson& lesson : unit.lessons) {
        ids.lessons.add(lesson.id, lesson.origin);
        const QString item = QStringLiteral("lesson %1").arg(lesson.id);
        // A lesson may have no cover and a sentence no picture, but one that is named must be
        // declared in the same unit.
        if (!lesson.cover.isEmpty() && !unit.picture(lesson.cover))
            fail(lesson.origin, item, QStringLiteral("picture \"%1\" is missing").arg(lesson.cover));
        if (lesson.sentences.empty())
            fail(lesson.origin, item, QStringLiteral("has no sentence"));
        for (const Sentence& sentence : lesson.sentences) {
            ids.sentences.add(sentence.id, sentence.origin);
            const QString what = QStringLiteral("sentence %1").arg(sentence.id);
            // Both texts are needed: a sentence with only one of "record" and "display" is
            // refused.
            if (sentence.record.trimmed().isEmpty() || sentence.display.trimmed().isEmpty())
                fail(sentence.origin, what, QStringLiteral("has no text"));
            if (!sentence.picture.isEmpty() && !unit.picture(sentence.picture))
                fail(sentence.origin, what,
                     QStringLiteral("picture \"%1\" is missing").arg(sentence.picture));
        }
    }
}

void checkWorkbook(const Course& course, const Unit& unit, Ids& ids) {
    if (unit.parts.empty())
        fail(unit.origin, QStringLiteral("workbook unit %1").arg(unit.id), QStringLiteral("has no part"));
    for (const Part& part : unit.parts) {
        ids.parts.add(part.id, part.origin);
        for (const Exercise& exercise : part.exercises) {
            ids.exercises.add(exercise.id, exercise.origin);
            // The screen table holds its types as text, so the number is turned into text to be
            // compared.
            const QString type = QString::number(exercise.type);
            if (std::ranges::none_of(course.exerciseScreens,
                                     [&](const auto& row) { return row.type == type; }))
                fail(exercise.origin, QStringLiteral("exercise %1").arg(exercise.id),
                     QStringLiteral("type %1 has no exercise screen").arg(type));
            // The checks of the whole exercise below rely on this: over no questions, "each has a
            // recording" would count as true.
            if (exercise.questions.empty())
                fail(exercise.origin, QStringLiteral("exercise %1").arg(exercise.id),
                     QStringLiteral("has no question"));
            for (const Question& question : exercise.questions) {
                ids.questions.add(question.id, question.origin);
                QuestionCheck(unit, exercise, question).run();
            }
            // Only after the single questions, so that a key outside the permitted letters is
            // reported as such and not as a clash.
            checkMatchRows(exercise);
            checkAudio(exercise);
        }
    }
}

void checkBooks(const Course& course, Ids& ids) {
    for (const Book& book : course.books) {
        ids.books.add(book.id, book.origin);
        // A curriculum of 0 counts as not given.
        if (book.curriculumId == 0 || book.english.isEmpty() || !book.colour.isValid() || book.name.isEmpty())
            fail(book.origin, QStringLiteral("book %1").arg(book.id),
                 QStringLiteral("needs a name, \"curriculum\", \"english\" and \"colour\""));
    }
    // Covers are looked up among all the books, wherever they stand in the source. The build later
    // uses the found book without a test.
    for (const CoverRow& row : course.covers)
        if (!course.book(row.bookId))
            fail(row.origin, QStringLiteral("cover %1").arg(row.fileName),
                 QStringLiteral("book %1 is missing").arg(row.bookId));
}

} // namespace

void check(const Course& course) {
    Ids ids;
    checkBooks(course, ids);
    for (const Unit& unit : course.units) {
        const bool textbook = unit.kind == UnitKind::Textbook;
        (textbook ? ids.textbooks : ids.workbooks).add(unit.id, unit.origin);
        // Packages and catalogue rows dereference the unit's book, so a unit without one must not
        // get past this point.
        if (!course.book(unit.bookId))
            fail(unit.origin, QStringLiteral("unit %1").arg(unit.id),
                 QStringLiteral("book %1 is missing").arg(unit.bookId));
        if (textbook)
            checkTextbook(unit, ids);
        else
            checkWorkbook(course, unit, ids);
        checkDeclarations(unit);
    }
}

} // namespace oralnest::course
