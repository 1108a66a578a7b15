/*
 * Reads the real course sources once and holds them to the checks and to a minimum of content. The
 * tests share that one course, and the unit lists they work on are pointers into it. The counts
 * and the set of exercise types are written out here, so they have to change together with the
 * course.
 */
#include "course/check.h"
#include "course/source.h"

#include <gtest/gtest.h>

#include <set>

using namespace oralnest::course;

namespace {

const Course& shipped() {
    // Read at the first call, inside a test, so an error in the sources is reported as that test's
    // failure and not before main. The object lives until the program ends, which keeps the
    // pointers from unitsOf valid.
    static const Course course = readCourse(ORALNEST_COURSE_SOURCES);
    return course;
}

std::vector<const Unit*> unitsOf(const Book& book, UnitKind kind) {
    std::vector<const Unit*> found;
    for (const Unit& unit : shipped().units)
        if (unit.bookId == book.id && unit.kind == kind)
            found.push_back(&unit);
    return found;
}

TEST(ShippedCourse, PassesItsChecks) {
    EXPECT_NO_THROW(check(shipped()));
}

TEST(ShippedCourse, EveryBookOfTheCoverTableHasItsUnitsAndBothCovers) {
    std::set<std::pair<int, int>> covers;
    for (const CoverRow& row : shipped().covers)
        covers.emplace(row.bookId, row.type);
    ASSERT_EQ(shipped().books.size(), 7u);
    for (const Book& book : shipped().books) {
        SCOPED_TRACE(book.id);
        EXPECT_TRUE(covers.contains({book.id, 0}) && covers.contains({book.id, 1}));
        const auto textbooks = unitsOf(book, UnitKind::Textbook);
        EXPECT_GE(textbooks.size(), 2u);
        for (const Unit* unit : textbooks) {
            EXPECT_GE(unit->lessons.size(), 3u);
            for (const Lesson& lesson : unit->lessons)
                EXPECT_GE(lesson.sentences.size(), 2u);
        }
        const auto workbooks = unitsOf(book, UnitKind::Workbook);
        // Fatal, because front() below must not be called on an empty list.
        ASSERT_GE(workbooks.size(), 1u);
        EXPECT_GE(workbooks.front()->parts.size(), 2u);
    }
}

TEST(ShippedCourse, AFirstGradeWorkbookUnitHoldsEveryExerciseType) {
    const Book* first = nullptr;
    // Picks the book with the lowest sequence, whatever order the sources have; on a tie the
    // earlier one stays.
    for (const Book& book : shipped().books)
        if (!first || book.sequence < first->sequence)
            first = &book;
    ASSERT_TRUE(first);
    const Unit* unit = unitsOf(*first, UnitKind::Workbook).front();
    std::set<int> types;
    bool alternatives = false, sharedFile = false, emptyAfterAudio = false, pictureOption = false,
         textOption = false;
    for (const Part& part : unit->parts)
        for (const Exercise& exercise : part.exercises) {
            types.insert(exercise.type);
            std::set<QString> files;
            for (const Question& q : exercise.questions) {
                // Limited to types 1 to 4 because the bar has other uses elsewhere: in a type 10
                // record such as 0_0|1_1 it separates cells that are all part of the answer.
                alternatives = alternatives || (exercise.type <= 4 && q.record.contains('|'));
                sharedFile = sharedFile || (!q.mp3.isEmpty() && !files.insert(q.mp3).second);
                emptyAfterAudio = emptyAfterAudio || (q.mp3.isEmpty() && !files.empty());
                for (const QString& option : members(exercise.type == 7 ? q.answer : QString()))
                    (isPictureName(option) ? pictureOption : textOption) = true;
            }
        }
    // Compared as a whole set, so a type too many fails as well as one that is missing.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 19}));
    EXPECT_TRUE(alternatives);
    EXPECT_TRUE(sharedFile);
    EXPECT_TRUE(emptyAfterAudio);
    EXPECT_TRUE(pictureOption && textOption);
}

} // namespace
