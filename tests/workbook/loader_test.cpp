/*
 * Writes a small unit into a scratch folder, has it loaded and checks what arrives in the shared
 * tables. The loader goes from "map.xml" to the part files, on to the exercise files and to the
 * pictures that the questions name. UnitImg then holds the parts by unit key and the pictures by
 * name, and UnitInfo holds exercises and questions by the id of their parent. A unit key that is
 * already cached is answered without reading, so a test that needs the files read again asks under
 * a new key.
 */
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "content/unit_loader.h"
#include "support/environment.h"
#include "support/waiting.h"
#include "workbook/exercise_audio.h"

#include <QImage>

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

using testing::ElementsAre;

void write(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    // A failed ASSERT leaves only this helper: the test goes on, with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The items go in as they are, so a caller whose values may hold "&" or "<" must escape them
// first, as mapNaming() does.
QByteArray xml(const QString& root, const QString& items) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + ">" + items + "</" + root + ">").toUtf8();
}

// One colour fills the whole picture, so a single pixel tells which picture was read. QImage picks
// the format from the ending of the name, which must therefore be that of a picture type.
void picture(const QDir& folder, const QString& name, QColor colour) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(folder.filePath(name)));
}

/// A unit folder of two parts (the second without exercises), three exercises and their questions.
class UnitLoader : public testing::Test {
protected:
    UnitLoader() : folder_(test::scratchDir().filePath("practice/curriculum_1_book_6_exercise_unit_17")) {
        // QFile creates no folders, so the path has to exist before the first write().
        folder_.mkpath(".");
        // Part 12 lies inside a group and has no unitId, which gives the tests a nested item and a
        // missing attribute.
        write(folder_, "map.xml",
              xml("map", "<item id='11' name='Part 1 说一说' unitId='17' url='p11.xml'/>"
                         "<group><item id='12' name='Part 2' url='p12.xml'/></group>"));
        write(folder_, "p11.xml",
              xml("part", "<item id='111' name='Listen' url='e111.xml' type='7'/>"
                          "<item id='112' name='Number' url='e112.xml' type='9'/>"));
        write(folder_, "p12.xml", xml("part", ""));
        // Picture names stand between "|" signs, in the question or in the answer. The files that
        // question 1112 names do not exist, and the unit must load all the same.
        write(folder_, "e111.xml",
              xml("exercise",
                  "<item id='1111' question='Which?' answer='cat.png|dog.png' record='B' "
                  "mp3='q.mp3' type='7'/>"
                  "<item id='1112' question='a.PNG|b.gif' answer='Red|Blue' record='A' type='7'/>"));
        write(folder_, "e112.xml",
              xml("exercise", "<item id='1121' question='cat.png|missing.jpg' record='1' type='9'/>"));
        picture(folder_, "cat.png", Qt::red);
        picture(folder_, "dog.png", Qt::blue);
        AssetsLib::pubUrl() = url();
        command_.addEventListener(PracticePartyCommand::EVENT_READY, listening_, [this] { ++ready_; });
        command_.addEventListener(PracticePartyCommand::EVENT_FAIL, listening_, [this] { ++failed_; });
    }

    // The closing slash belongs to the address, because file names are appended to it directly.
    QString url() const { return QUrl::fromLocalFile(folder_.absolutePath()).toString() + "/"; }
    /// Asks for the unit and waits until the loader says how it went.
    void load(const QString& key = "17") {
        command_.setPubUrl(url());
        // Counted before the request, because a cached unit reports ready within maps() itself.
        // Counted afterwards, that event would be missed and the wait would run out.
        const int before = ready_ + failed_;
        command_.maps(url() + "map.xml", key);
        ASSERT_TRUE(test::waitUntil([&] { return ready_ + failed_ > before; }, 10s));
    }

    QDir folder_;
    PracticePartyCommand command_;
    Owner listening_;
    int ready_ = 0, failed_ = 0;
};

TEST_F(UnitLoader, ReadsEveryItemInFileOrderAndCachesTheUnit) {
    load();
    ASSERT_EQ(ready_, 1);
    const std::vector<MapPtr>& parts = UnitImg::instance().resourcesOBJ.at("17");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->name, "Part 1 说一说");
    EXPECT_EQ(parts[1]->id, "12") << "an item below the root counts too";
    EXPECT_EQ(parts[1]->unitId, "") << "a missing attribute reads as empty";
    EXPECT_TRUE(parts[1]->childs.empty());
    ASSERT_EQ(parts[0]->childs.size(), 2u);
    const PatyVO& listen = *parts[0]->childs[0];
    EXPECT_EQ(listen.type, "7");
    ASSERT_EQ(listen.childs.size(), 2u);
    EXPECT_EQ(listen.childs[0]->answer, "cat.png|dog.png");
    EXPECT_EQ(listen.childs[0]->mp3, "q.mp3");
    EXPECT_EQ(listen.childs[1]->mp3, "");

    EXPECT_EQ(UnitInfo::resultPatyOBJ.at("11").size(), 2u);
    EXPECT_TRUE(UnitInfo::resultPatyOBJ.at("12").empty());
    EXPECT_EQ(UnitInfo::resultPatyChildOBJ.at("111"), listen.childs) << "the same shared questions";
    // Two questions from exercise 111 and one from 112; part 12 adds none.
    EXPECT_EQ(command_.questionVOs().size(), 3u);

    const QImage first = UnitImg::getRes("cat.png");
    const QImage second = UnitImg::getRes("cat.png");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
    // Copies of a QImage share one cacheKey until one of them is changed, so different keys mean
    // that the pixels are not shared.
    EXPECT_NE(first.cacheKey(), second.cacheKey()) << "a new picture at each call";
    EXPECT_FALSE(UnitImg::getRes("dog.png").isNull()) << "an answer's picture";
    EXPECT_TRUE(UnitImg::getRes("missing.jpg").isNull()) << "a missing picture leaves its place empty";
    EXPECT_TRUE(UnitImg::getRes("a.PNG").isNull()) << "not a picture name";
    // The picture "cat.png" is loaded, but it is found only under the name that the question gave.
    EXPECT_TRUE(UnitImg::getRes("../cat.png").isNull());
}

TEST_F(UnitLoader, AnOpenedUnitIsReadyAtOnceWithoutReadingAgain) {
    load();
    // With the files gone, the unit can only come from the cache.
    folder_.removeRecursively();
    bool readyAtOnce = false;
    const Owner once;
    command_.addEventListener(PracticePartyCommand::EVENT_READY, once, [&] { readyAtOnce = true; });
    command_.maps(url() + "map.xml", "17");
    // Read without any wait, so the event must have come before maps() returned.
    EXPECT_TRUE(readyAtOnce);
    EXPECT_EQ(UnitImg::instance().resourcesOBJ.at("17").size(), 2u);
}

TEST_F(UnitLoader, AUnitThatCannotBeReadFailsAndIsReadAgainNextTime) {
    // Empty bytes mean that the file is taken away. The other two put in XML that breaks off and
    // an exercise file outside the unit folder.
    const std::vector<std::pair<QString, QByteArray>> breakages{
        {"p11.xml", QByteArray()},
        {"e112.xml", "<exercise><item id='1'"},
        {"p11.xml", xml("part", "<item id='111' url='../../outside.xml' type='7'/>")},
    };
    // The keys run 101, 102, 103, so key - 100 is the number of failures due by then: one for each
    // breakage.
    int key = 100;
    for (const auto& [name, bytes] : breakages) {
        const QString unitKey = QString::number(++key);
        QFile original(folder_.filePath(name));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // The good content is kept and written back at the end of each round, so that every
        // breakage is tried alone.
        const QByteArray kept = original.readAll();
        original.close();
        if (bytes.isEmpty())
            QFile::remove(folder_.filePath(name));
        else
            write(folder_, name, bytes);
        load(unitKey);
        EXPECT_EQ(failed_, key - 100) << name.toStdString();
        EXPECT_FALSE(UnitImg::instance().resourcesOBJ.contains(unitKey));
        write(folder_, name, kept);
    }
    // Mended, the next request reads the unit from "map.xml" on.
    load("200");
    // Exactly 1: none of the three broken rounds reported ready.
    EXPECT_EQ(ready_, 1);
    EXPECT_TRUE(UnitImg::instance().resourcesOBJ.contains("200"));
}

TEST_F(UnitLoader, TwoUnitsWithTheSameExerciseIdKeepTheLaterQuestions) {
    load("17");
    // Only the questions change. The exercise keeps the id 111, so both units write to the same
    // entry of the shared table.
    write(folder_, "e111.xml", xml("exercise", "<item id='9' question='other' type='7'/>"));
    load("18");
    ASSERT_EQ(UnitInfo::resultPatyChildOBJ.at("111").size(), 1u);
    EXPECT_EQ(UnitInfo::resultPatyChildOBJ.at("111")[0]->question, "other");
    EXPECT_EQ(UnitImg::instance().resourcesOBJ.at("17")[0]->childs[0]->childs.size(), 2u)
        << "the first unit's own model stays";
}

TEST_F(UnitLoader, AUnitReadAgainShowsItsNewPictures) {
    load("17");
    // The name stays the same, so the second load must replace the picture already held under it.
    picture(folder_, "cat.png", Qt::green);
    load("18");
    EXPECT_EQ(UnitImg::getRes("cat.png").pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(UnitLoader, AUnitWhoseFilesNameEachOtherOverAndOverFailsWithoutReadingThemAll) {
    // 300 parts of 300 exercises each, from two files: 90,000 question files to read, had it gone on.
    QString parts, exercises;
    for (int i = 0; i < 300; ++i) {
        parts += "<item id='11' url='p11.xml'/>";
        exercises += "<item id='111' url='e111.xml' type='7'/>";
    }
    write(folder_, "map.xml", xml("map", parts));
    write(folder_, "p11.xml", xml("part", exercises));
    load("600");
    EXPECT_EQ(ready_, 0);
    EXPECT_EQ(failed_, 1);
    // Nothing of the half-read unit may stay, or the next request for this key would be answered
    // from the cache.
    EXPECT_FALSE(UnitImg::instance().resourcesOBJ.contains("600"));
}

TEST_F(UnitLoader, AQuestionNamingOnePictureOverAndOverFailsTheUnit) {
    QString many = "cat.png";
    // Makes 20,001 mentions of a picture that exists, so a missing file cannot be the reason for
    // the failure.
    for (int i = 0; i < 20'000; ++i)
        many += "|cat.png";
    write(folder_, "e112.xml",
          xml("exercise", "<item id='1121' question='" + many + "' record='1' type='9'/>"));
    load("601");
    EXPECT_EQ(ready_, 0);
    EXPECT_EQ(failed_, 1);
}

/// Names of files that a unit's files may give, that must not lead to the files beside the unit folder:
/// "x.xml" and "out.png" there are a readable part file and a readable picture.
class HostileNames : public UnitLoader {
protected:
    HostileNames() {
        const QDir beside = folder_.filePath("..");
        write(beside, "x.xml", xml("part", ""));
        picture(beside, "out.png", Qt::green);
        // The links have plain names inside the unit folder and targets outside it, so the name
        // alone does not show where they lead.
        QFile::link(beside.filePath("x.xml"), folder_.filePath("link.xml"));
        QFile::link(beside.filePath("out.png"), folder_.filePath("link.png"));
        // Reading "/dev/zero" never comes to an end, so a loader that tried to read it whole would
        // run into the time limit of load().
        QFile::link("/dev/zero", folder_.filePath("zero.xml"));
        QFile::link("/dev/zero", folder_.filePath("zero.png"));
    }

    /// Enough "%2e%2e/" to climb from the unit folder to the root.
    QString toRoot() const { return QString("%2e%2e/").repeated(folder_.absolutePath().count('/')); }
    /// `name` with ".xml" and ".png" given as the stem's ending.
    QStringList hostile(const QString& ending) const {
        // The ending ".mp3" also gets "out.png", and no link has that ending, so "link.mp3" and
        // "zero.mp3" are names without a file.
        const QString outside = ending == ".xml" ? "x.xml" : "out.png";
        return {"%2e%2e/" + outside,   "..%2f" + outside,
                "%2E%2E%2F" + outside, folder_.absoluteFilePath("../" + outside),
                "link" + ending,       "zero" + ending,
                toRoot() + "dev/zero", "/dev/zero"};
    }
    // Leaves a single part in the map, so the outcome of the load hangs on this one file name.
    void mapNaming(const QString& partFile) {
        write(folder_, "map.xml",
              xml("map", "<item id='11' name='Part 1' url='" + partFile.toHtmlEscaped() + "'/>"));
    }
    // Replaces both questions of exercise 111 by one; exercise 112 stays as it was.
    void questionShowing(const QString& pictureName) {
        write(folder_, "e111.xml",
              xml("exercise",
                  "<item id='1111' question='" + pictureName.toHtmlEscaped() + "' record='B' type='9'/>"));
    }
};

TEST_F(HostileNames, APartFileNamedOutsideTheUnitFailsTheUnit) {
    int key = 300;
    for (const QString& name : hostile(".xml")) {
        SCOPED_TRACE(name.toStdString());
        mapNaming(name);
        load(QString::number(++key));
        EXPECT_EQ(ready_, 0);
        EXPECT_EQ(failed_, key - 300);
    }
}

TEST_F(HostileNames, APictureNamedOutsideTheUnitStaysEmpty) {
    int key = 400;
    for (const QString& name : hostile(".png")) {
        SCOPED_TRACE(name.toStdString());
        questionShowing(name);
        load(QString::number(++key));
        // Unlike a part file, a picture that cannot be had does not fail the unit: ready_ grows by
        // one for each name.
        ASSERT_EQ(ready_, key - 400);
        EXPECT_TRUE(UnitImg::getRes(name).isNull());
    }
}

TEST_F(HostileNames, ModelAudioIsOnlyEverLookedForInTheUnitFolder) {
    // The slash at the end matters for startsWith(): without it, a folder beside this one whose
    // name merely begins the same would pass too.
    const QString root = QDir::cleanPath(folder_.absolutePath()) + '/';
    for (const QString& name : hostile(".mp3")) {
        SCOPED_TRACE(name.toStdString());
        const QString path = ModelAudio::pathOf(name);
        EXPECT_TRUE(path.isEmpty() || (path.startsWith(root) && !QFileInfo(path).exists()))
            << path.toStdString();
    }
    // None of these files exists, so pathOf() gives the path without asking for the file, and the
    // signs stay as written.
    for (const QString name : {"a#1.mp3", "a?b.mp3", "100%.mp3", "sub/1.mp3"})
        EXPECT_EQ(ModelAudio::pathOf(name), root + name);
}

TEST_F(HostileNames, FilesWithAnyPlainNameLoadAsTheirNamesSay) {
    // A part file is XML whatever it is called; "#", "?" and "%" are letters of a file name like others.
    const QStringList partFiles{"p#1.xml", "a?b.xml", "100%.xml", "p1", "p1.txt", "%2e%2e.xml"};
    const QStringList pictures{"pic#1.png", "a?b.png", "100%.png", "%41.png"};
    int key = 500;
    for (int i = 0; i < partFiles.size(); ++i) {
        const QString& partFile = partFiles[i];
        // Six part files share four pictures, so the fifth, at index 4, takes "pic#1.png" again.
        const QString& name = pictures[i % pictures.size()];
        SCOPED_TRACE((partFile + " " + name).toStdString());
        // QFile::copy does not overwrite, which is no matter here because each name occurs once in
        // the list.
        QFile::copy(folder_.filePath("p11.xml"), folder_.filePath(partFile));
        mapNaming(partFile);
        questionShowing(name);
        picture(folder_, name, Qt::magenta);
        load(QString::number(++key));
        ASSERT_EQ(ready_, key - 500);
        // The copied part file lists two exercises, so a count of 2 shows that the named file was
        // really read.
        EXPECT_EQ(UnitImg::instance().resourcesOBJ.at(QString::number(key))[0]->childs.size(), 2u);
        const QImage shown = UnitImg::getRes(name);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::magenta));
        // Cuts the name before its first special sign: "100%.png" becomes "100". No picture may be
        // held under the shortened name.
        EXPECT_TRUE(UnitImg::getRes(name.left(name.indexOf(QRegularExpression("[#?%]")))).isNull());
    }
}

} // namespace
} // namespace oralnest::workbook
