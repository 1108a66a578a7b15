/*
 * Writes map.xml and lesson files into the folder of one textbook unit and reads them back through
 * CourseData and SentenceData. Lessons are joined with their course_log rows, while sentences come
 * from the lesson file alone. TextbookUnit decides which file a name may lead to: a name that
 * leaves the unit folder reads as empty, and a lesson file that cannot be used gives an empty list
 * instead of an error.
 */
#include "content/textbook_reader.h"
#include "content/textbook_unit.h"
#include "records/data_manager.h"
#include "records/support/records_fixture.h"
#include "support/environment.h"

#include <gmock/gmock.h>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::Field;

class TextbookReaderTest : public test::RecordsTest {
protected:
    static constexpr int CURRICULUM = 1, BOOK = 2, UNIT = 3;

    // Takes the folder from TextbookUnit itself, so the files land where the readers look for
    // them.
    static void write(const QString& name, const QByteArray& content) {
        test::writeFile(TextbookUnit(CURRICULUM, BOOK, UNIT).folder().filePath(name), content);
    }
    static std::vector<Lesson> lessons() { return CourseData::getCourseList(CURRICULUM, BOOK, UNIT); }
    static std::vector<Sentence> sentences(int courseId) {
        return SentenceData::getSentenceList(CURRICULUM, BOOK, UNIT, courseId);
    }
};

TEST_F(TextbookReaderTest, LessonsComeInFileOrderWithTheirFirstLogRow) {
    // Only items directly under the root are lessons: 99 sits inside a group and must not appear
    // in the list.
    write("map.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<unit>
  <item id="31" file="31.xml" name="Hello" page="2" cover="c31.png"/>
  <item id="32" file="32.xml" name="你好" page="4" cover="c32.png"/>
  <group><item id="99" name="nested"/></group>
  <item id="33" file="33.xml" name="Bye" page="6"/>
</unit>)");
    // Lesson 32 has two log rows and the others have none, so one read covers the choice between
    // rows as well as the zeros for a lesson without a log.
    insertRows(
        "course_log",
        {{{"unitId", UNIT}, {"courseId", 32}, {"progress", 66}, {"listen", 2}, {"record", 1}, {"score", 80}},
         {{"unitId", UNIT}, {"courseId", 32}, {"progress", 100}, {"listen", 9}}});
    const std::vector<Lesson> read = lessons();
    EXPECT_THAT(read, ElementsAre(Field(&Lesson::id, 31), Field(&Lesson::id, 32), Field(&Lesson::id, 33)));
    EXPECT_EQ(read[1].name, "你好");
    EXPECT_EQ(read[1].page, "4");
    EXPECT_EQ(read[1].cover, "c32.png");
    EXPECT_EQ(read[1].file, "32.xml");
    EXPECT_EQ(read[1].progress, 66) << "the first row of the lesson";
    EXPECT_EQ(read[1].listen, 2);
    EXPECT_EQ(read[1].record, 1);
    EXPECT_EQ(read[1].score, 80);
    EXPECT_EQ(read[0].progress + read[0].listen + read[0].record + read[0].score, 0);
    EXPECT_EQ(read[2].cover, "") << "a missing attribute reads as empty";
}

TEST_F(TextbookReaderTest, SentencesKeepTheirAttributesAsText) {
    // In this raw string the \n in display is a backslash followed by the letter n, and it must
    // arrive as those two characters. The &lt; and &gt; entities, however, are decoded by the XML
    // reader.
    write("31.xml", R"(<lesson>
  <item id="301" img="" display="Good\nmorning" record="Good morning" mp3="301.mp3"/>
  <item id="302" img="p302.png" display="&lt;b&gt;Hi&lt;/b&gt;" record="Hi" mp3="302.mp3"/>
</lesson>)");
    const std::vector<Sentence> read = sentences(31);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].id, 301);
    EXPECT_EQ(read[0].img, "");
    EXPECT_EQ(read[0].display, "Good\\nmorning") << "the line-break mark is left to the card";
    EXPECT_EQ(read[0].record, "Good morning");
    EXPECT_EQ(read[1].display, "<b>Hi</b>");
    EXPECT_EQ(read[1].img, "p302.png");
    EXPECT_EQ(read[1].mp3, "302.mp3");
}

TEST_F(TextbookReaderTest, MissingMalformedOrEmptyFilesGiveEmptyLists) {
    EXPECT_TRUE(lessons().empty()) << "no unit folder";
    // The item is never closed, so the error shows up only after lesson 31 has been read. The list
    // must still be empty, not hold the part before the error.
    write("map.xml", "<unit><item id=\"31\" name=\"Hello\"></unit>");
    EXPECT_TRUE(lessons().empty()) << "not well-formed";
    write("31.xml", "<lesson/>");
    EXPECT_TRUE(sentences(31).empty());
    EXPECT_TRUE(sentences(32).empty()) << "no lesson file";
}

TEST_F(TextbookReaderTest, NamesThatLeadOutOfTheUnitCountAsMissing) {
    // A name is judged by where it ends up, not by whether it contains dots: pics/../p.png
    // resolves to p.png inside the unit. A refused name empties only its own attribute, and the
    // sentence stays in the list.
    write("31.xml", R"(<lesson>
  <item id="301" img="../../../record/x.png" display="a" record="a" mp3="/etc/passwd"/>
  <item id="302" img="pics/../p.png" display="b" record="b" mp3="sub/302.mp3"/>
</lesson>)");
    const std::vector<Sentence> read = sentences(31);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].img, "");
    EXPECT_EQ(read[0].mp3, "");
    EXPECT_EQ(read[1].img, "pics/../p.png") << "stays inside the folder";
    EXPECT_EQ(read[1].mp3, "sub/302.mp3");

    const TextbookUnit unit(CURRICULUM, BOOK, UNIT);
    EXPECT_EQ(unit.folder().dirName(), "curriculum_1_book_2_unit_3");
    EXPECT_EQ(unit.folder().path(), DataManager::getResourceDir().filePath("curriculum_1_book_2_unit_3"));
    EXPECT_EQ(unit.file("a.mp3"), unit.folder().filePath("a.mp3"));
    // The folder curriculum_1_book_2_unit_33 begins with this unit's whole folder name, so
    // comparing paths by plain prefix would let it through. Backslashes are tried as separators
    // too.
    for (const char* name : {"..", "../curriculum_1_book_2_unit_33/a.mp3", "/tmp/a.mp3", "a\\..\\..\\b", ""})
        EXPECT_FALSE(unit.file(name)) << name;
}

TEST_F(TextbookReaderTest, FilesAreReadOnlyInsideTheUnitAndOnlyWhenPlain) {
    const TextbookUnit unit(CURRICULUM, BOOK, UNIT);
    const QDir beside = unit.folder().filePath("..");
    // The outside file is a well-formed lesson with one item, so an empty list for 32 can only
    // mean that the link was refused, not that there was nothing to read.
    test::writeFile(beside.filePath("outside.xml"), "<lesson><item id=\"1\" img=\"x.png\"/></lesson>");
    test::writeFile(beside.filePath("out.png"), "png");
    // QFile::link() creates no folders, so the unit folder has to exist before the links are made.
    write("map.xml", "<unit/>");
    // Reading /dev/zero never reaches an end, so the kind of file has to be checked before its
    // content is read.
    QFile::link("/dev/zero", unit.folder().filePath("31.xml"));
    QFile::link(beside.filePath("outside.xml"), unit.folder().filePath("32.xml"));
    unit.folder().mkpath("33.xml");
    EXPECT_TRUE(sentences(31).empty()) << "a device";
    EXPECT_TRUE(sentences(32).empty()) << "a link out of the unit";
    EXPECT_TRUE(sentences(33).empty()) << "a folder";

    QFile::link(beside.filePath("out.png"), unit.folder().filePath("link.png"));
    // Percent-decoded, the last two names are ../out.png. They may give nothing or a path inside
    // the unit, but not the file beside it.
    for (const char* name : {"link.png", "%2e%2e/out.png", "..%2fout.png"})
        EXPECT_NE(unit.file(name).value_or(QString()), beside.filePath("out.png")) << name;
    // The characters #, ? and % are legal in file names and must not be taken for parts of a URL.
    // None of these pictures or sounds is written except link.png, so a plain name is kept without
    // its file being there.
    write("34.xml", R"(<lesson>
  <item id="1" img="pic#1.png" mp3="a?b.mp3"/>
  <item id="2" img="100%.png" mp3="link.png"/>
</lesson>)");
    const std::vector<Sentence> read = sentences(34);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].img, "pic#1.png");
    EXPECT_EQ(read[0].mp3, "a?b.mp3");
    EXPECT_EQ(read[1].img, "100%.png");
    EXPECT_EQ(read[1].mp3, "") << "a link out of the unit counts as missing";
    EXPECT_EQ(unit.file("pic#1.png"), unit.folder().filePath("pic#1.png"));
}

} // namespace
} // namespace oralnest
