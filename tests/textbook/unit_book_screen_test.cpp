/*
 * Drives the book list through two taps and checks what each one leaves behind. The screen is
 * added straight to the Ui's gpu layer instead of being opened through the navigator, so the test
 * disposes of it itself. Each round empties the student table, taps a row found by its title, then
 * compares the state held in StateManager with the pupil row read back from the database.
 */
#include "unit_fixture.h"

#include "records/data_manager.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/screen_manager.h"
#include "textbook/book_screen.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

TEST_F(TextbookScreensTest, TheBookListMakesTheChosenBookThePupilsWithItsFirstUnit) {
    insertRows("book", {{{"id", 75}, {"curriculumId", 1}, {"name", "二年级上册"}, {"sequence", 2}},
                        {{"id", 76}, {"curriculumId", 1}, {"name", "二年级下册"}, {"sequence", 3}}});
    // Unit 7502 goes in before 7501 although its id and page are higher. Picking by insertion
    // order would give 7502 and fail the first case.
    insertRows("unit", {{{"id", 7502}, {"bookId", 75}, {"name", "Colours"}, {"page", 8}, {"isEmbed", 0}},
                        {{"id", 7501}, {"bookId", 75}, {"name", "Numbers"}, {"page", 2}, {"isEmbed", 0}}});
    StateManager::studentId = 9;
    auto screen = std::make_unique<BookScreen>();
    BookScreen* books = ui->gpu().addChild(std::move(screen));
    pass(100ms);
    EXPECT_NE(ui->find("请选择年级"), nullptr);

    struct Case {
        bool withPupil;
        const char* book;
        int bookId, unitId;
    };
    const Case cases[] = {
        {true, "二年级上册", 75, 7501}, // the first unit of the book's list, into the pupil's row
        {false, "二年级下册", 76, 0},   // a book without units, and a pupil row made for it
    };
    for (const Case& c : cases) {
        // The second case needs a table without a pupil, so the row found after its tap must have
        // been made by that tap.
        DataManager::execute("DELETE FROM student");
        if (c.withPupil)
            StudentData::addStudent(Student{.id = 9, .username = "pupil", .bookId = 33, .classNo = "4"});
        const display::Sprite* row = ui->find(QString::fromUtf8(c.book));
        ASSERT_NE(row, nullptr) << ui->texts().join("|").toStdString();
        tap(*row);

        EXPECT_EQ(StateManager::bookId, c.bookId) << c.book;
        EXPECT_EQ(StateManager::bookName, QString::fromUtf8(c.book));
        EXPECT_EQ(StateManager::unitId, c.unitId) << c.book;
        const auto pupil = StudentData::getStudent();
        ASSERT_TRUE(pupil) << c.book;
        EXPECT_EQ(pupil->integer("bookId"), c.bookId);
        EXPECT_EQ(pupil->integer("unitId"), c.unitId);
        EXPECT_EQ(pupil->integer("curriculumId"), 1);
        if (c.withPupil) {
            EXPECT_EQ(pupil->text("classNo"), "4") << "the class number stays";
        }
    }
    books->dispose();
}

} // namespace
} // namespace oralnest::test
