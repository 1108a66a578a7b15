/*
 * Takes one valid small course, breaks it in one place at a time and expects a single-line error
 * that names the file and the item at fault. The course texts are constants, and a helper applies
 * one replacement, writes the files to a scratch folder and returns that folder for reading and
 * checking. The same helper feeds the unchanged course, which has to pass, and the command line
 * tool, whose exit code and error output are checked from outside. Changing a constant can
 * therefore disturb many of the faults.
 */
#include "course/check.h"
#include "course/source.h"
#include "support/environment.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::course;

namespace {

const QByteArray book = R"(book 5: 一年级上册
curriculum: 1
english: Grade 1
colour: #FF8A65
mascot: 🐣
)";

const QByteArray textbook = R"(textbook 501: Unit 1
book: 5
cover: 👋
picture wave.png: 👋
lesson 5011: Hello
cover: wave.png
sentence 50111: Hello!
picture: wave.png
)";

// One exercise for each of the types 7, 3, 10, 15, 19 and 11, as the form of the answer key
// differs between them: a letter, a cell such as 0_0, a word, a whole sentence or a mark. The
// faults find their place by quoting this text, so a quoted piece has to stay unique in it.
const QByteArray workbook = R"(workbook 551: Unit 1
book: 5
picture a.png: 🍎
picture b.png: 🍌
picture c.png: 🍇
sound s.mp3: An apple.
part 5511: Part 1
exercise 55111: Choose
type: 7
question 551111
question: Which?
answer: a.png|b.png|c.png
record: A
mp3: s.mp3
exercise 55112: Match
type: 3
question 551121
question: a.png|b.png
record: B
mp3: s.mp3
question 551122
question: c.png|a.png
record: A
exercise 55113: Tick
type: 10
question 551131
question: Tom|Amy
answer: a.png|b.png
record: 0_0|1_1
mp3: s.mp3
exercise 55114: Fill
type: 15
question 551141
question: I like ___.
answer: apples|pears
record: apples
mp3: s.mp3
exercise 55115: Order
type: 19
question 551151
question: apples., like, i
record: I like apples.
mp3: s.mp3
exercise 55116: Judge
type: 11
question 551161
question: a.png
record: 对
mp3: s.mp3
)";

/// Writes a small course with one change, and returns its folder.
QString writeCourse(const QString& name, const QByteArray& from, const QByteArray& to, const QString& file,
                    const QByteArray& extraFile = {}) {
    // The name becomes the folder, so each course needs its own, or files of an earlier one such
    // as workbook2.txt could be read along with it.
    const QDir dir(test::scratchDir().filePath(name));
    // These are the types that have a screen. Type 8 is left out for the fault that needs a type
    // without one, and type 2 is there for the extra workbook, which would otherwise have a second
    // fault.
    test::writeFile(dir.filePath("exercise-types.txt"),
                    "2 UnitPaty1Screen\n3 UnitPaty6Screen\n7 UnitPaty4Screen\n10 UnitPaty15Screen\n"
                    "11 UnitPaty7Screen\n15 UnitPaty16Screen\n19 UnitPaty17Screen\n");
    test::writeFile(dir.filePath("covers.txt"), "5 0 1 cover_text_1a.png\n");
    std::map<QString, QByteArray> files{
        {"book.txt", book}, {"textbook.txt", textbook}, {"workbook.txt", workbook}};
    if (!from.isEmpty()) {
        // The replacement changes every occurrence, so a text found twice would plant two faults,
        // and one not found would plant none. That is why the faults quote a neighbouring line
        // too: "record: A" occurs several times, "c.png\nrecord: A" once. A wrong file name also
        // ends here, as the map then yields empty text with a count of 0.
        EXPECT_EQ(files[file].count(from), 1) << from.toStdString();
        files[file].replace(from, to);
    }
    if (!extraFile.isEmpty())
        files["workbook2.txt"] = extraFile;
    for (const auto& [fileName, content] : files)
        test::writeFile(dir.filePath("grade-1/" + fileName), content);
    return dir.path();
}

// One way to break the course, with the pieces of text that the error message has to contain.
struct Fault {
    const char* name;
    const char* file;
    // Empty when the course texts stay as they are and the fault lies in extraFile alone.
    QByteArray from;
    QByteArray to;
    std::vector<QString> expected;
    QByteArray extraFile = {};
};

// Most keys are judged against the options of their own question. Question 551111 has three, A to
// C, so D is refused; the grid of 551131 has two names and two pictures, so its indexes are 0 and
// 1 and the cell 2_1 lies outside. Matching also looks across questions: 551121 already has the
// key B, so B for 551122 takes the same right picture twice. A new entry needs a unique name of
// letters and digits, because it becomes both the test's name and its folder.
const std::vector<Fault> faults{
    {"KeyNotAmongOptions",
     "workbook.txt",
     "c.png\nrecord: A",
     "c.png\nrecord: D",
     {"workbook.txt:", "question 551111", "answer key \"D\" is not among the options A|B|C"}},
    {"MissingPictureOption",
     "workbook.txt",
     "answer: a.png|b.png|c.png",
     "answer: a.png|b.png|kite.png",
     {"workbook.txt:", "question 551111", "picture \"kite.png\" is missing"}},
    {"MissingPictureInMatch",
     "workbook.txt",
     "question: c.png|a.png",
     "question: c.png|d.jpg",
     {"question 551122", "picture \"d.jpg\" is missing"}},
    {"MissingLessonPicture",
     "textbook.txt",
     "cover: wave.png",
     "cover: hello.png",
     {"textbook.txt:", "lesson 5011", "picture \"hello.png\" is missing"}},
    {"PictureWithoutDrawing",
     "workbook.txt",
     "picture c.png: 🍇",
     "picture c.png:",
     {"workbook.txt:", "picture c.png", "with the emoji to draw"}},
    {"MissingSound",
     "workbook.txt",
     "c.png\nrecord: A\nmp3: s.mp3",
     "c.png\nrecord: A\nmp3: t.mp3",
     {"question 551111", "sound \"t.mp3\" is missing"}},
    {"DuplicateQuestionId",
     "workbook.txt",
     "question 551161",
     "question 551151",
     {"workbook.txt:", "question 551151", "duplicate id"}},
    {"DuplicateIdInAnotherUnit",
     "workbook.txt",
     {},
     {},
     {"workbook2.txt:", "question 551111", "duplicate id, first used at", "workbook.txt:"},
     "workbook 552: Unit 2\nbook: 5\npart 5521: Part\nexercise 55211: Read\ntype: 2\nquestion 551111\n"
     "question: Hi!\nrecord: Hi!\nsay: Hi!\n"},
    {"DuplicateSentenceId",
     "textbook.txt",
     "picture: wave.png\n",
     "picture: wave.png\nsentence 50111: Hi!\n",
     {"textbook.txt:", "sentence 50111", "duplicate id"}},
    {"MatchKeyBeyondRows",
     "workbook.txt",
     "record: B\nmp3: s.mp3\nquestion 551122",
     "record: C\nmp3: s.mp3\nquestion 551122",
     {"question 551121", "answer key \"C\" is not among the options A|B"}},
    {"MatchKeyTakenTwice",
     "workbook.txt",
     "c.png|a.png\nrecord: A",
     "c.png|a.png\nrecord: B",
     {"question 551122", "right picture \"B\" is already the key of question 551121"}},
    {"CellOutsideGrid",
     "workbook.txt",
     "record: 0_0|1_1",
     "record: 0_0|2_1",
     {"question 551131", "answer key \"2_1\" is not among the options"}},
    {"CellsOutOfOrder",
     "workbook.txt",
     "record: 0_0|1_1",
     "record: 1_1|0_0",
     {"question 551131", "row by row"}},
    {"BlankWordNotInBank",
     "workbook.txt",
     "record: apples\n",
     "record: bananas\n",
     {"question 551141", "answer key \"bananas\" is not among the options apples|pears"}},
    {"SentenceWordNotInList",
     "workbook.txt",
     "record: I like apples.",
     "record: I like pears.",
     {"question 551151", "answer key \"pears\" is not among the options"}},
    {"JudgeKeyNeitherRightNorWrong",
     "workbook.txt",
     "record: 对",
     "record: yes",
     {"question 551161", "answer key \"yes\" is not among the options"}},
    {"TypeWithoutScreen",
     "workbook.txt",
     "type: 7",
     "type: 8",
     {"exercise 55111", "type 8 has no exercise screen"}},
    {"UnknownField", "workbook.txt", "record: 对", "recrd: 对", {"workbook.txt:", "unknown field \"recrd\""}},
};

class FaultyCourse : public testing::TestWithParam<Fault> {};

TEST_P(FaultyCourse, IsRejectedInOneLineNamingFileAndItem) {
    const Fault& fault = GetParam();
    const QString folder = writeCourse(fault.name, fault.from, fault.to, fault.file, fault.extraFile);
    try {
        // Reading and checking stand together in the try block, since a fault may be refused by
        // either, and both have to report it as a CourseError. Another exception type would escape
        // and fail the test.
        check(readCourse(folder));
        FAIL() << "accepted";
    } catch (const CourseError& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_FALSE(message.contains('\n')) << error.what();
        for (const QString& part : fault.expected)
            EXPECT_TRUE(message.contains(part)) << error.what() << "\n  lacks: " << part.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, FaultyCourse, testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CourseCheck, AcceptsTheUnchangedSmallCourse) {
    const Course course = readCourse(writeCourse("Valid", {}, {}, {}));
    EXPECT_NO_THROW(check(course));
    // The check alone would also accept a course from which units or exercises were lost in
    // reading, so the counts are tested too.
    ASSERT_EQ(course.units.size(), 2u);
    EXPECT_EQ(course.units[1].parts[0].exercises.size(), 6u);
}

TEST(CourseCheck, PutInOrderWordsAreGradedLikeTheApp) {
    // The model sentence is split at spaces, and the words are compared in lower case without
    // their punctuation. The doubled space below must not produce an empty word.
    EXPECT_EQ(modelWords("My name is Tom!"), (QStringList{"my", "name", "is", "tom"}));
    // The word list is split at commas and keeps its own order, so "tom." comes out as "tom" in
    // first place.
    EXPECT_EQ(bankWords("tom., is, name, my"), (QStringList{"tom", "is", "name", "my"}));
    EXPECT_EQ(modelWords("Who is  Tom?"), (QStringList{"who", "is", "tom"}));
    EXPECT_EQ(comparedWord("Tom?"), "tom");
    // A list in natural case and punctuation passes, as the app grades it.
    const QString folder =
        writeCourse("NaturalOrderList", "question: apples., like, i\nrecord: I like apples.",
                    "question: Tom?, is, Who\nrecord: Who is Tom?", "workbook.txt");
    // The list gives tom, is, who and the model sentence who, is, tom. The same words are in both,
    // so the order and the capitals do not count as a fault.
    EXPECT_NO_THROW(check(readCourse(folder)));
}

TEST(CourseTool, ExitsWithOneLineForAFaultAndZeroOtherwise) {
    const auto run = [](const QString& folder) {
        QProcess tool;
        tool.start(ORALNEST_COURSE_TOOL, {folder, "--check"});
        // The exit code has a meaning only once the process has ended. EXPECT is used because the
        // lambda returns a value, and a fatal assertion can stand only in a function that returns
        // void.
        EXPECT_TRUE(tool.waitForFinished(30000));
        return std::pair{tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    };
    const auto [bad, message] =
        run(writeCourse("ToolFault", "c.png\nrecord: A", "c.png\nrecord: F", "workbook.txt"));
    EXPECT_NE(bad, 0);
    // Only lines that name the workbook are counted, so other output on the error channel does not
    // disturb the test, while a fault reported twice does.
    const QStringList lines = message.split('\n', Qt::SkipEmptyParts).filter("workbook.txt");
    ASSERT_EQ(lines.size(), 1) << message.toStdString();
    EXPECT_TRUE(lines[0].contains("question 551111")) << message.toStdString();
    EXPECT_EQ(run(writeCourse("ToolValid", {}, {}, {})).first, 0);
}

} // namespace
