/*
 * Turns a checked course into files: unit packages for the server, tables, pictures and feedback
 * sounds for the app, and the catalogue as JSON. build() runs the steps, and their order matters:
 * the check guards the book lookups, the speech cache is prepared before packages ask it for
 * recordings, and the catalogue reads the sizes of packages already written. Failures to write are
 * thrown as CourseError, which stops the steps that follow.
 */
#include "course/build.h"

#include "course/check.h"
#include "course/package.h"
#include "course/pictures.h"
#include "course/speech.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>
#include <numbers>

namespace oralnest::course {

namespace {

/// Catalogue rows carry this as their creation time; nothing synchronises them.
constexpr int catalogueTime = 1767225600; // 2026-01-01

const QString startUpFolder = QStringLiteral("qx/tarvexland/code/libs/img");
const QString coverFolder = QStringLiteral("qx/tarvexland/code/libs/img/cover");
const QString tableFolder = QStringLiteral("qx/tarvexland/code/proxy/data");

// QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves the
// former file as it was. Missing folders are made first.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CourseError(QStringLiteral("%1: cannot be written").arg(path).toStdString());
}

/// A bell-like note: a sine with a touch of its octave, struck and dying away.
void addNote(std::vector<double>& mix, int rate, double start, double frequency) {
    // At a rate of 16000, a note starting at 0.11 s fills the 9600 samples from 1760 on. The mix
    // only ever grows here, and notes add to what is there, so they may overlap.
    const int from = int(start * rate), length = int(0.6 * rate);
    if (mix.size() < size_t(from + length))
        mix.resize(size_t(from + length), 0.0);
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        // Full strength is reached over 5 ms, which avoids a click. The decay then leaves about 2
        // % at 0.6 s (exp(-3.75)), so cutting the note there is hardly heard.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.16);
        const double phase = 2 * std::numbers::pi * frequency * t;
        mix[size_t(from + i)] += 0.22 * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

/// A short rising chime, then the voice saying the word.
Samples feedback(const FeedbackSound& sound) {
    // Spoken first, because the chime is made at the voice's sample rate so that both can be added
    // sample by sample.
    const Samples word = speak(sound.word);
    std::vector<double> mix;
    double at = 0;
    for (const double note : sound.notes) {
        addNote(mix, word.rate, at, note);
        at += 0.11;
    }
    // `at` already stands one step after the last note: two notes leave it at 0.22 s, so the voice
    // starts at 0.37 s, over the fading end of the second note.
    const size_t voiceStart = size_t((at + 0.15) * word.rate);
    // The longer of the two decides the length, so a short word does not cut off the last note.
    mix.resize(std::max(mix.size(), voiceStart + word.values.size()), 0.0);
    for (size_t i = 0; i < word.values.size(); ++i)
        mix[voiceStart + i] += word.values[i] / 32768.0;
    Samples out{word.rate, {}};
    out.values.reserve(mix.size());
    // Overlapping notes and the voice can add up to more than 1; without the clamp such a sample
    // would not fit into 16 bits.
    for (const double value : mix)
        out.values.push_back(std::int16_t(std::lround(std::clamp(value, -1.0, 1.0) * 32767)));
    return out;
}

// The texts of sentences and sounds across all units, for the cache to prepare in one go. A text
// used twice is listed twice.
QStringList spokenTexts(const Course& course) {
    QStringList texts;
    for (const Unit& unit : course.units) {
        for (const Lesson& lesson : unit.lessons)
            for (const Sentence& sentence : lesson.sentences)
                texts << spokenText(sentence);
        for (const Sound& sound : unit.sounds)
            texts << sound.text;
    }
    return texts;
}

// Used for writing the package and for its catalogue row, so that both name the same file.
QString packageFile(const Book& book, const Unit& unit) {
    return unitFolderName(book, unit) + QStringLiteral(".zip");
}

void writePackages(const Course& course, const SpeechCache& cache, const QString& packagesDir) {
    QDir dir(packagesDir);
    dir.mkpath(QStringLiteral("."));
    // The names written in this run; packages outside this list are removed at the end, once all
    // the new ones are in place.
    QStringList made;
    const Speaker speaker = [&](const QString& text) { return cache.mp3(text); };
    for (const Unit& unit : course.units) {
        const Book& book = *course.book(unit.bookId);
        const QString name = packageFile(book, unit);
        // The zip is built under another name, so a failure while writing leaves the former
        // package usable.
        const QString temporary = dir.filePath(name + QStringLiteral(".part"));
        writeZip(temporary, packageEntries(book, unit, speaker));
        // QDir::rename does not overwrite, so the former package has to go first.
        dir.remove(name);
        if (!dir.rename(name + QStringLiteral(".part"), name))
            throw CourseError(QStringLiteral("%1: cannot be written").arg(dir.filePath(name)).toStdString());
        made << name;
    }
    // A unit taken out of the course takes its package with it.
    for (const QString& old : dir.entryList({QStringLiteral("curriculum_*.zip")}, QDir::Files))
        if (!made.contains(old))
            dir.remove(old);
}

void writeAppFiles(const Course& course, const QDir& app) {
    writeFile(app.filePath(tableFolder + QStringLiteral("/library.xml")), exerciseTypeTable(course));
    writeFile(app.filePath(coverFolder + QStringLiteral("/img.xml")), coverTable(course));
    // The book is dereferenced without a test, since check() has refused covers whose book is
    // missing.
    for (const CoverRow& row : course.covers)
        writeFile(app.filePath(coverFolder + '/' + row.fileName),
                  encodePicture(bookCover(*course.book(row.bookId), row.type == 1), row.fileName));
    writeFile(app.filePath(startUpFolder + QStringLiteral("/zimu.png")),
              encodePicture(lettersPicture(), "a.png"));
    writeFile(app.filePath(startUpFolder + QStringLiteral("/setIcon.png")),
              encodePicture(settingsIcon(), "a.png"));
    writeFile(app.filePath(startUpFolder + QStringLiteral("/unit.png")),
              encodePicture(tilePicture(), "a.png"));
    writeFile(app.filePath(QStringLiteral("assets/cover-unit.png")),
              encodePicture(placeholderUnitCover(), "a.png"));
    for (const FeedbackSound& sound : feedbackSounds())
        writeFile(app.filePath(QStringLiteral("assets/") + sound.fileName), encodeMp3(feedback(sound)));
}

} // namespace

// "Try again!" falls from its first note to a lower one; the other chimes rise, and after "Not
// bad!" each band adds one higher note. The list is built once, so the reference stays valid.
const std::vector<FeedbackSound>& feedbackSounds() {
    static const std::vector<FeedbackSound> sounds{
        {QStringLiteral("try_again.mp3"), QStringLiteral("Try again!"), {523.25, 392.0}},
        {QStringLiteral("not_bad.mp3"), QStringLiteral("Not bad!"), {523.25, 659.25}},
        {QStringLiteral("good.mp3"), QStringLiteral("Good!"), {523.25, 659.25, 783.99}},
        {QStringLiteral("very_good.mp3"), QStringLiteral("Very good!"), {523.25, 659.25, 783.99, 1046.5}},
        {QStringLiteral("excellent.mp3"),
         QStringLiteral("Excellent!"),
         {523.25, 659.25, 783.99, 1046.5, 1318.5}},
    };
    return sounds;
}

// Must run after the packages are written: their sizes are read from `packagesDir`, and a file
// that is not there would be listed with size 0.
QJsonObject catalogue(const Course& course, const QString& packagesDir) {
    QJsonArray books, units, workbookUnits, packages;
    for (const Book& book : course.books)
        books.append(QJsonObject{{"id", book.id},
                                 {"curriculumId", book.curriculumId},
                                 {"name", book.name},
                                 {"sequence", book.sequence},
                                 {"createTime", catalogueTime},
                                 {"syncTime", 0}});
    for (const Unit& unit : course.units) {
        const Book& book = *course.book(unit.bookId);
        const bool textbook = unit.kind == UnitKind::Textbook;
        // The two kinds go to separate tables, "unit" and "unitQX", with different columns; the
        // package row below is made for both.
        if (textbook)
            units.append(QJsonObject{{"id", unit.id},
                                     {"bookId", unit.bookId},
                                     {"name", unit.name},
                                     {"page", QString::number(unit.page)},
                                     {"isEmbed", 0},
                                     {"level", 0},
                                     {"updateTime", catalogueTime},
                                     {"createTime", catalogueTime},
                                     {"syncTime", 0}});
        else
            workbookUnits.append(QJsonObject{{"id", unit.id},
                                             {"curriculumId", book.curriculumId},
                                             {"bookId", unit.bookId},
                                             {"name", unit.name},
                                             {"isEmbed", 0},
                                             {"createTime", catalogueTime},
                                             {"syncTime", 0}});
        const QString file = packageFile(book, unit);
        packages.append(QJsonObject{{"kind", textbook ? "textbook" : "workbook"},
                                    {"unitId", unit.id},
                                    {"bookId", unit.bookId},
                                    {"curriculumId", book.curriculumId},
                                    {"file", file},
                                    {"size", QFileInfo(QDir(packagesDir).filePath(file)).size()}});
    }
    return {{"book", books}, {"unit", units}, {"unitQX", workbookUnits}, {"packages", packages}};
}

void build(const Course& course, const Outputs& outputs) {
    // Throws at the first fault, before anything is written.
    check(course);
    SpeechCache cache(outputs.cacheDir);
    cache.prepare(spokenTexts(course));
    const QString packagesDir = QDir(outputs.serverDir).filePath(QStringLiteral("packages"));
    writePackages(course, cache, packagesDir);
    writeAppFiles(course, QDir(outputs.appDir));
    writeFile(QDir(outputs.generatedDir).filePath(QStringLiteral("course/catalogue.json")),
              QJsonDocument(catalogue(course, packagesDir)).toJson());
}

} // namespace oralnest::course
