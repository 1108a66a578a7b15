/*
 * Lists the books and stores the one tapped, both as the current study state and in the pupil's
 * row. initialize() fills books_ and makes one row sprite for each book in the same order. onTouch
 * depends on that order to turn a touched row's child index into a book, which chooseBook then
 * records with its first unit.
 */
#include "textbook/book_screen.h"

#include "records/catalogue_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/unit_layout.h"

namespace oralnest {

void BookScreen::initialize() {
    setScale(UiManager::scale);
    addChild(textbook::background());
    std::vector<std::unique_ptr<display::Sprite>> left;
    // The back area is added only for a user coming from the settings, so this is tested before
    // updateScreenState is given this screen's name.
    if (StateManager::currentScreen == QStringLiteral("SettingScreen")) {
        auto back = textbook::backArea();
        // The raw pointer in the handler outlives the move into `left`: moving the unique_ptr
        // leaves the sprite where it is.
        back->addEventListener(display::Sprite::TOUCH, *this,
                               [area = back.get()](const display::TouchEvent& t) {
                                   if (!UiManager::isClick(*area, t) || !ScreenManager::PAGE_UP)
                                       return;
                                   ScreenManager::isBack = true;
                                   // A copy, so the name holds even if PAGE_UP changes during the
                                   // move to that screen.
                                   const QString up = *ScreenManager::PAGE_UP;
                                   ScreenManager::gotoScreen(up, ScreenManager::classObj[up]);
                               });
        left.push_back(std::move(back));
    }
    addChild(textbook::greenHeader(QStringLiteral("请选择年级"), std::move(left), {}));
    controller_.updateScreenState(StateManager::currentScreen.value_or(QString()), NAME);
    UiManager::hideMenu();

    container_ = addChild(textbook::list(UiManager::HEAD_HEIGHT, 830 + UiManager::offetHeight));
    books_ = BookData::getBookList();
    for (size_t i = 0; i < books_.size(); ++i) {
        // Rows must stay direct children of the container in book order; another child put before
        // them would shift the choice.
        auto* row = container_->make<display::Sprite>();
        row->setY(double(i) * ROW_HEIGHT);
        auto* frame =
            row->addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, {5, 5, 40, 40}));
        frame->setSize(UiManager::WIDTH, ROW_HEIGHT);
        auto name = UiManager::getTextField(books_[i].text("name"), 0, 0, 0, 0, Qt::black,
                                            UiManager::FONT_SIZE_NORMAL);
        name->setWordWrap(false);
        name->setPosition(30, (ROW_HEIGHT - name->textHeight()) / 2);
        row->addChild(std::move(name));
    }
    container_->addEventListener(display::Sprite::TOUCH, *this,
                                 [this](const display::TouchEvent& touch) { onTouch(touch); });
    // Comes last, so the rows are in place when the overlay closes.
    textbook::closeNavigatorOverlay();
}

void BookScreen::onTouch(const display::TouchEvent& touch) {
    if (!UiManager::isClick(*container_, touch) || touch.stoppedScroll)
        return;
    // The target may be the frame or the name inside a row, so this climbs to the container's
    // direct child. A touch on the container itself climbs past it to null, which gives index -1
    // and chooses nothing.
    display::Sprite* row = touch.target;
    while (row && row->parent() != container_)
        row = row->parent();
    const int index = row ? container_->getChildIndex(row) : -1;
    if (index >= 0 && size_t(index) < books_.size())
        chooseBook(books_[size_t(index)]);
}

void BookScreen::chooseBook(const Row& book) {
    const int bookId = int(book.integer("id"));
    const int curriculumId = int(book.integer("curriculumId", 0));
    // A book without units stands at unit 0, as the book choice has it.
    const Rows units = UnitData::getUnitList(bookId);
    // The book starts at the first unit in list order, replacing the unit stored before.
    const int unitId = units.empty() ? 0 : int(units.front().integer("id"));
    controller_.updateStudyState(curriculumId, bookId, book.text("name"), unitId,
                                 units.empty() ? QString() : units.front().text("name"));
    Student student;
    student.curriculumId = curriculumId;
    student.bookId = bookId;
    student.unitId = unitId;
    // An existing row is updated; with none, a new one is added and no class number is set.
    if (const auto pupil = StudentData::getStudent()) {
        // The update writes the class number too: it keeps the one stored.
        if (!pupil->text("classNo").isEmpty())
            student.classNo = pupil->text("classNo");
        StudentData::updateStudent(student);
    } else {
        StudentData::addStudent(student);
    }
}

} // namespace oralnest
