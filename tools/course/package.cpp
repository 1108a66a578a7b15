/*
 * Turns one unit into a list of named byte arrays and writes such a list as a zip. packageEntries
 * lets the unit's kind choose between the textbook and workbook XML, then adds the declared
 * pictures and sounds; recordings come from the speaker passed in. XML goes through XmlRows, and a
 * name that one file uses to point at another comes from the same value as the entry's own name.
 * The two course-wide tables use the same row writer but are returned as plain bytes, outside any
 * package.
 */
#include "course/package.h"

#include "course/pictures.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include <memory>

namespace oralnest::course {

namespace {

/// A fixed time for every entry, so that the same sources give the same bytes.
constexpr time_t entryTime = 1767225600; // 2026-01-01

/// Builds one of the unit's XML files: a root holding one `item` per row.
class XmlRows {
public:
    explicit XmlRows(const QString& root) : writer(&bytes) {
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(root);
    }

    // The attributes join the empty element just begun, which the writer closes at its next write.
    // The writer also escapes the values, so callers pass raw text.
    void item(std::initializer_list<std::pair<const char*, QString>> attributes) {
        writer.writeEmptyElement(QStringLiteral("item"));
        for (const auto& [name, value] : attributes)
            writer.writeAttribute(QLatin1String(name), value);
    }

    // Call once, after the last row: the root is closed here, and the bytes are not a complete
    // document before that.
    QByteArray finish() {
        writer.writeEndElement();
        writer.writeEndDocument();
        return bytes;
    }

private:
    // Declared before the writer, which holds its address, so that it is built first and destroyed
    // last.
    QByteArray bytes;
    QXmlStreamWriter writer;
};

QString number(int value) {
    return QString::number(value);
}

QString partFileName(const Part& part) {
    return QStringLiteral("part_%1.xml").arg(part.id);
}

QString exerciseFileName(const Exercise& exercise) {
    return QStringLiteral("exercise_%1.xml").arg(exercise.id);
}

// Adds a recording for each sentence, then the lesson's XML once its rows are complete. A lesson
// with id 3 becomes 3.xml, so lesson ids must differ within the unit.
void addTextbookFiles(const Unit& unit, std::vector<Entry>& entries, const Speaker& speaker) {
    XmlRows map(QStringLiteral("map"));
    for (const Lesson& lesson : unit.lessons) {
        const QString file = QStringLiteral("%1.xml").arg(lesson.id);
        map.item({{"id", number(lesson.id)},
                  {"file", file},
                  {"name", lesson.name},
                  {"page", lesson.page},
                  {"cover", lesson.cover}});
        XmlRows sentences(QStringLiteral("lesson"));
        for (const Sentence& sentence : lesson.sentences) {
            sentences.item({{"id", number(sentence.id)},
                            {"img", sentence.picture},
                            {"display", sentence.display},
                            {"record", sentence.record},
                            {"mp3", sentence.mp3()}});
            entries.push_back({sentence.mp3(), speaker(spokenText(sentence))});
        }
        entries.push_back({file, sentences.finish()});
    }
    // The map is complete only after the last lesson, yet goes to the front; it is the first entry
    // because packageEntries passes an empty list.
    entries.insert(entries.begin(), {QStringLiteral("map.xml"), map.finish()});
}

// Builds three levels: map.xml points to part_N.xml, which points to exercise_N.xml. Exercise
// files are named by exercise id alone, so exercise 4 in two parts of one unit would give two
// entries called exercise_4.xml; ids must be unique across the whole unit.
void addWorkbookFiles(const Unit& unit, std::vector<Entry>& entries) {
    XmlRows map(QStringLiteral("map"));
    const QString unitId = number(unit.id);
    for (const Part& part : unit.parts) {
        map.item(
            {{"id", number(part.id)}, {"name", part.name}, {"unitId", unitId}, {"url", partFileName(part)}});
        XmlRows exercises(QStringLiteral("part"));
        for (const Exercise& exercise : part.exercises) {
            const QString type = number(exercise.type);
            exercises.item({{"id", number(exercise.id)},
                            {"name", exercise.name},
                            {"unitId", unitId},
                            {"url", exerciseFileName(exercise)},
                            {"type", type}});
            XmlRows questions(QStringLiteral("exercise"));
            for (const Question& q : exercise.questions)
                questions.item({{"id", number(q.id)},
                                {"question", q.question},
                                {"answer", q.answer},
                                {"record", q.record},
                                {"mp3", q.mp3},
                                {"type", type},
                                {"unitId", unitId},
                                {"courseId", QStringLiteral("0")},
                                {"sentenceId", QStringLiteral("0")}});
            entries.push_back({exerciseFileName(exercise), questions.finish()});
        }
        entries.push_back({partFileName(part), exercises.finish()});
    }
    entries.insert(entries.begin(), {QStringLiteral("map.xml"), map.finish()});
}

[[noreturn]] void zipFailure(const QString& path, zip_t* archive) {
    // The text belongs to the archive, so it is copied before the archive is discarded. A null
    // archive means that opening failed and there is nothing to discard.
    const QString reason =
        archive ? QString::fromUtf8(zip_strerror(archive)) : QStringLiteral("cannot create");
    if (archive)
        zip_discard(archive);
    throw CourseError(QStringLiteral("%1: %2").arg(path, reason).toStdString());
}

} // namespace

QString unitFolderName(const Book& book, const Unit& unit) {
    const bool workbook = unit.kind == UnitKind::Workbook;
    // Curriculum 1, book 2, unit 3 gives curriculum_1_book_2_unit_3 for a textbook and
    // curriculum_1_book_2_exercise_unit_3 for a workbook, so both kinds can share ids.
    return QStringLiteral("curriculum_%1_book_%2%3_unit_%4")
        .arg(book.curriculumId)
        .arg(book.id)
        .arg(workbook ? QStringLiteral("_exercise") : QString())
        .arg(unit.id);
}

QString spokenText(const Sentence& sentence) {
    return sentence.say.isEmpty() ? sentence.record : sentence.say;
}

std::vector<Entry> packageEntries(const Book& book, const Unit& unit, const Speaker& speaker) {
    std::vector<Entry> entries;
    if (unit.kind == UnitKind::Textbook) {
        addTextbookFiles(unit, entries, speaker);
        entries.push_back(
            {QStringLiteral("cover-unit.png"), encodePicture(unitCover(book, unit), "cover.png")});
    } else {
        addWorkbookFiles(unit, entries);
    }
    for (const Picture& picture : unit.pictures) {
        // JPEG has no transparency, so these pictures are drawn on white from the start; others
        // keep a clear ground.
        const bool jpeg = picture.fileName.endsWith(QLatin1String(".jpg"));
        entries.push_back(
            {picture.fileName, encodePicture(drawPicture(picture.drawing, jpeg), picture.fileName)});
    }
    for (const Sound& sound : unit.sounds)
        entries.push_back({sound.fileName, speaker(sound.text)});
    return entries;
}

void writeZip(const QString& path, const std::vector<Entry>& entries) {
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        zipFailure(path, nullptr);
    for (const Entry& entry : entries) {
        // The final 0 leaves the bytes with the caller. libzip does not copy them and reads them
        // only in zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const QByteArray name = entry.name.toUtf8();
        // On success the archive owns the source; on failure it is still ours and must be freed.
        // Without an overwrite flag a name already in the archive is refused, so duplicate entry
        // names end in a CourseError.
        const zip_int64_t index =
            source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            zipFailure(path, archive);
        }
        // Pictures and recordings are compressed already.
        const bool packed = entry.name.endsWith(QLatin1String(".xml"));
        zip_set_file_compression(archive, zip_uint64_t(index), packed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, zip_uint64_t(index), entryTime, 0);
    }
    // The file is written here, so disk errors surface now. A failed close leaves the archive
    // open, and zipFailure discards it.
    if (zip_close(archive) < 0)
        zipFailure(path, archive);
}

QByteArray exerciseTypeTable(const Course& course) {
    XmlRows table(QStringLiteral("data"));
    for (const ExerciseScreen& row : course.exerciseScreens)
        table.item({{"type", row.type}, {"name", row.screen}});
    return table.finish();
}

QByteArray coverTable(const Course& course) {
    XmlRows table(QStringLiteral("img"));
    for (const CoverRow& row : course.covers)
        table.item({{"id", number(row.bookId)},
                    {"type", number(row.type)},
                    {"location", number(row.location)},
                    {"name", row.fileName}});
    return table.finish();
}

} // namespace oralnest::course
