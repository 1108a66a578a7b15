#include "unit_fixture.h"

#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/screen_manager.h"
#include "textbook/book_screen.h"

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

TEST_F(TextbookScreensTest, TheBookListMakesTheChosenBookThePupilsWithItsFirstUnit) {
    insertRows("book", {{{"id", 75}, {"curriculumId", 1}, {"name", "二年级上册"}, {"sequence", 2}}});
    insertRows("unit", {{{"id", 7502}, {"bookId", 75}, {"name", "Colours"}, {"page", 8}, {"isEmbed", 0}},
                        {{"id", 7501}, {"bookId", 75}, {"name", "Numbers"}, {"page", 2}, {"isEmbed", 0}}});
    StudentData::addStudent(Student{.id = 9, .username = "pupil", .bookId = 33});
    StateManager::studentId = 9;
    auto screen = std::make_unique<BookScreen>();
    BookScreen* books = ui->gpu().addChild(std::move(screen));
    pass(100ms);
    ASSERT_NE(ui->find("二年级上册"), nullptr) << ui->texts().join("|").toStdString();
    EXPECT_NE(ui->find("请选择年级"), nullptr);
    tap(*ui->find("二年级上册"));

    EXPECT_EQ(StateManager::bookId, 75);
    EXPECT_EQ(StateManager::bookName, "二年级上册");
    EXPECT_EQ(StateManager::unitId, 7501) << "the first unit of the book's list";
    EXPECT_EQ(StudentData::getStudent()->integer("bookId"), 75);
    books->dispose();
}

} // namespace
} // namespace oralnest::test
