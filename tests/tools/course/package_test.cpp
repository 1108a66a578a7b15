/*
 * Opens the packages, catalogue and app files that the course build has produced and follows their
 * references as a reader would. A package's map.xml leads to further XML files, and their rows
 * name the pictures and sounds that must lie in the same zip. Small helpers turn zips and XML into
 * maps, and the tests look up required names with at(), so a missing file or attribute throws and
 * fails the test. The build has to run first, since nothing here creates those files.
 */
#include "course/source.h"
#include "support/environment.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <mpg123.h>
#include <zip.h>

#include <map>
#include <set>

using namespace oralnest::course;

namespace {

using Files = std::map<QString, QByteArray>;
using Row = std::map<QString, QString>;

/// Every entry of a zip by its name, read the way the app's unpacker does.
Files readZip(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty map, which the callers notice when they look
    // for their first file.
    if (!archive)
        return {};
    Files files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        // A short read is stored as empty bytes, so the test that no entry is empty also catches
        // entries that could not be unpacked in full.
        files[QString::fromUtf8(stat.name)] = read == zip_int64_t(stat.size) ? bytes : QByteArray();
    }
    zip_close(archive);
    return files;
}

/// Every element named `item`, at any depth, as the readers take them.
std::vector<Row> items(const QByteArray& xml) {
    std::vector<Row> rows;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Nesting is ignored: an item inside another item becomes a row of its own, after its
        // parent.
        if (!reader.isStartElement() || reader.name() != QLatin1String("item"))
            continue;
        Row row;
        for (const auto& attribute : reader.attributes())
            row[attribute.name().toString()] = attribute.value().toString();
        rows.push_back(row);
    }
    // The loop also ends at an XML error, and the rows before it are still returned. Without this
    // line a damaged file would pass for a short one. Empty input, such as readFile gives for a
    // missing file, counts as an error as well.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rows;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isMp3(const QByteArray& bytes) {
    // An MPEG audio frame starts with eleven set bits, that is 0xFF and then the top three bits of
    // the next byte. The sound therefore has to start with a frame, and an ID3 tag in front of it
    // would fail. The size is tested first, which also makes the two index accesses valid, and the
    // casts are needed because char may be signed.
    return bytes.size() > 400 && uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0;
}

/// The share of pixels that are not fully transparent.
double inkShare(const QImage& image) {
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    // A null image has no pixels, and the lower bound of 1 turns its share into 0 / 1 = 0 instead
    // of a division by zero. An image of 100 by 100 with 2000 visible pixels gives 0.2.
    return double(inked) / double(std::max<qsizetype>(1, qsizetype(image.width()) * image.height()));
}

// Judged by decoding the bytes, so a file that merely has a picture's name does not pass.
bool isPicture(const QByteArray& bytes) {
    return !QImage::fromData(bytes).isNull();
}

// The zeros stay when the sound cannot be decoded, and the lower bounds on the length then fail.
struct Decoded {
    long rate = 0;
    int channels = 0;
    double seconds = 0;
};

/// What a player finds in an MP3, by walking all its frames.
Decoded decode(const QByteArray& bytes) {
    // As a static it is initialised on the first call only, before the first handle is made.
    [[maybe_unused]] static const int initialised = mpg123_init();
    // Gives each sound its own file, since mpg123 is handed a path here and not the bytes.
    static int count = 0;
    const QString path = oralnest::test::writeFile(
        oralnest::test::scratchDir().filePath(QStringLiteral("sound-%1.mp3").arg(++count)), bytes);
    Decoded result;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    int encoding = 0;
    // The order matters: the file must be open before its format is known, and the scan of all
    // frames makes the length exact instead of an estimate. The length is in samples per channel,
    // so 44100 samples at a rate of 22050 are 2 seconds. The rate is tested last, before it is
    // used as divisor.
    if (mpg123_open(handle, QFile::encodeName(path).constData()) == MPG123_OK &&
        mpg123_getformat(handle, &result.rate, &result.channels, &encoding) == MPG123_OK &&
        mpg123_scan(handle) == MPG123_OK && result.rate > 0)
        result.seconds = double(mpg123_length(handle)) / double(result.rate);
    mpg123_delete(handle);
    return result;
}

QJsonObject catalogue() {
    // The folder macros must be string literals, as they are joined to the rest of the path by the
    // compiler. A missing or malformed catalogue gives an empty object, which fails at the
    // callers' first size or emptiness check.
    return QJsonDocument::fromJson(readFile(ORALNEST_GENERATED_DIR "/course/catalogue.json")).object();
}

std::set<QString> exerciseTypes() {
    std::set<QString> types;
    for (const Row& row : items(readFile(ORALNEST_APP_DIR "/qx/tarvexland/code/proxy/data/library.xml")))
        types.insert(row.at("type"));
    return types;
}

// Follows map.xml to one file per lesson, named after the lesson's id, and from there to the
// sounds and pictures of its sentences. The fatal assertions leave only this function, so the
// caller goes on with the next package.
void expectTextbookFiles(const Files& files) {
    ASSERT_TRUE(files.contains("map.xml"));
    EXPECT_TRUE(isPicture(files.at("cover-unit.png")));
    const auto lessons = items(files.at("map.xml"));
    ASSERT_FALSE(lessons.empty());
    for (const Row& lesson : lessons) {
        const QString file = lesson.at("id") + ".xml";
        ASSERT_TRUE(files.contains(file)) << file.toStdString();
        EXPECT_TRUE(isPicture(files.at(lesson.at("cover"))));
        for (const Row& sentence : items(files.at(file))) {
            EXPECT_FALSE(sentence.at("record").isEmpty());
            EXPECT_TRUE(isMp3(files.at(sentence.at("mp3")))) << sentence.at("mp3").toStdString();
            // A sentence may do without a picture, but the attribute itself has to be there, or
            // at() throws. The sound has no such exception.
            if (!sentence.at("img").isEmpty()) {
                EXPECT_TRUE(isPicture(files.at(sentence.at("img"))));
            }
        }
    }
}

// One level deeper than a textbook: map.xml lists the parts, a part's url its exercises, and an
// exercise's url its questions. The types are compared with the app's own library.xml, so a
// package cannot use an exercise that the app does not list.
void expectWorkbookFiles(const Files& files) {
    ASSERT_TRUE(files.contains("map.xml"));
    const std::set<QString> types = exerciseTypes();
    const auto parts = items(files.at("map.xml"));
    ASSERT_GE(parts.size(), 2u);
    for (const Row& part : parts) {
        ASSERT_TRUE(files.contains(part.at("url")));
        for (const Row& exercise : items(files.at(part.at("url")))) {
            EXPECT_TRUE(types.contains(exercise.at("type")));
            ASSERT_TRUE(files.contains(exercise.at("url")));
            for (const Row& question : items(files.at(exercise.at("url")))) {
                SCOPED_TRACE(question.at("id").toStdString());
                for (const char* field : {"question", "answer"}) {
                    for (const QString& member : members(question.at(field))) {
                        // Questions and answers may mix pictures and plain text, and only the
                        // members that are named like pictures need a file.
                        if (isPictureName(member)) {
                            // Asking contains() first makes a missing file a failed expectation
                            // with its name, where at() alone would throw and end the whole test.
                            EXPECT_TRUE(files.contains(member) && isPicture(files.at(member)))
                                << member.toStdString();
                        }
                    }
                }
                const QString mp3 = question.at("mp3");
                if (!mp3.isEmpty()) {
                    EXPECT_TRUE(files.contains(mp3) && isMp3(files.at(mp3))) << mp3.toStdString();
                }
            }
        }
    }
}

TEST(CoursePackages, HoldTheFilesTheReadersNeedAtTheTopOfTheZip) {
    const QJsonArray packages = catalogue()["packages"].toArray();
    ASSERT_EQ(packages.size(), 21);
    for (const auto& value : packages) {
        const QJsonObject package = value.toObject();
        const QString file = package["file"].toString();
        SCOPED_TRACE(file.toStdString());
        const QString path = ORALNEST_SERVER_DIR "/packages/" + file;
        // The catalogue's size has to match the file byte for byte. A missing file has size 0 and
        // fails here too.
        EXPECT_EQ(QFileInfo(path).size(), package["size"].toInteger());
        const Files files = readZip(path);
        for (const auto& [name, bytes] : files) {
            EXPECT_FALSE(name.contains('/')) << name.toStdString();
            EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
        }
        const bool textbook = package["kind"] == "textbook";
        // Despite its name this is the expected file name, such as
        // curriculum_1_book_74_unit_7401.zip for a textbook. A workbook has _exercise after the
        // book's number.
        const QString folder = QStringLiteral("curriculum_%1_book_%2%3_unit_%4.zip")
                                   .arg(package["curriculumId"].toInt())
                                   .arg(package["bookId"].toInt())
                                   .arg(textbook ? QString() : QStringLiteral("_exercise"))
                                   .arg(package["unitId"].toInt());
        EXPECT_EQ(file, folder);
        textbook ? expectTextbookFiles(files) : expectWorkbookFiles(files);
    }
}

TEST(CoursePackages, RecordingsAreMonoSpeechWhoseLengthFollowsTheText) {
    const Files files = readZip(ORALNEST_SERVER_DIR "/packages/curriculum_1_book_74_unit_7401.zip");
    // Filled by file name for the comparison at the end. A name that is missing there reads as 0
    // seconds, and 0 > 0 is false, so an unreadable zip or a renamed sentence fails and does not
    // pass unnoticed.
    std::map<QString, double> seconds;
    for (const auto& [name, bytes] : files) {
        if (!name.endsWith(".mp3"))
            continue;
        const Decoded sound = decode(bytes);
        EXPECT_TRUE(sound.rate == 16000 || sound.rate == 22050) << name.toStdString();
        EXPECT_EQ(sound.channels, 1);
        EXPECT_GT(sound.seconds, 0.5) << name.toStdString();
        EXPECT_LT(sound.seconds, 6.0) << name.toStdString();
        seconds[name] = sound.seconds;
    }
    // "Good morning, Miss Green." against "Bye, Sam!"
    EXPECT_GT(seconds["s740121.mp3"], seconds["s740132.mp3"] * 1.3);
}

TEST(CourseCatalogue, RowsCarryExactlyTheTablesColumnsAndEachUnitHasAPackage) {
    const QJsonObject rows = catalogue();
    // The names are in alphabetical order because QJsonObject::keys() returns them sorted. The
    // lists are compared as a whole, so an extra column fails just like a missing one.
    const std::map<QString, QStringList> columns{
        {"book", {"createTime", "curriculumId", "id", "name", "sequence", "syncTime"}},
        {"unit",
         {"bookId", "createTime", "id", "isEmbed", "level", "name", "page", "syncTime", "updateTime"}},
        {"unitQX", {"bookId", "createTime", "curriculumId", "id", "isEmbed", "name", "syncTime"}},
    };
    // The kind is part of the key, so a workbook's package cannot stand in for that of a textbook
    // unit with the same number.
    std::set<std::pair<QString, int>> packaged;
    for (const auto& package : rows["packages"].toArray())
        packaged.emplace(package.toObject()["kind"].toString(), package.toObject()["unitId"].toInt());
    for (const auto& [table, names] : columns) {
        ASSERT_FALSE(rows[table].toArray().isEmpty()) << table.toStdString();
        for (const auto& row : rows[table].toArray()) {
            EXPECT_EQ(row.toObject().keys(), names);
            // Books have no package of their own; rows of unit need a textbook package and rows of
            // unitQX a workbook package.
            if (table != "book") {
                const QString kind = table == "unit" ? "textbook" : "workbook";
                EXPECT_TRUE(packaged.contains({kind, row.toObject()["id"].toInt()}));
            }
        }
    }
}

TEST(CourseAppFiles, TablesCoversStartUpPicturesAndFeedbackSoundsAreInPlace) {
    const QString app = ORALNEST_APP_DIR;
    EXPECT_EQ(exerciseTypes().size(), 15u);
    const auto covers = items(readFile(app + "/qx/tarvexland/code/libs/img/cover/img.xml"));
    ASSERT_EQ(covers.size(), 14u);
    EXPECT_EQ(covers.front().at("name"), "cover_text_1b.png");
    for (const Row& cover : covers) {
        const QImage image(app + "/qx/tarvexland/code/libs/img/cover/" + cover.at("name"));
        // An image that failed to load has width 0, so this also finds covers that are listed but
        // missing.
        EXPECT_EQ(image.width(), 490) << cover.at("name").toStdString();
    }
    for (const QString picture : {"zimu.png", "setIcon.png", "unit.png"}) {
        const QImage image(app + "/qx/tarvexland/code/libs/img/" + picture);
        ASSERT_FALSE(image.isNull()) << picture.toStdString();
        // A picture can load and still be blank, so more than a tenth of its pixels must be
        // visible.
        EXPECT_GT(inkShare(image), 0.1) << picture.toStdString();
    }
    EXPECT_FALSE(QImage(app + "/assets/cover-unit.png").isNull());
    for (const QString sound : {"try_again", "not_bad", "good", "very_good", "excellent"}) {
        const Decoded decoded = decode(readFile(app + "/assets/" + sound + ".mp3"));
        EXPECT_GT(decoded.seconds, 0.7) << sound.toStdString();
        EXPECT_LT(decoded.seconds, 3.0) << sound.toStdString();
    }
}

} // namespace
