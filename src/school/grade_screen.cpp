/*
 * Leads the pupil from picking grade and class, through the real-name form, to a grid of book
 * covers. update() first waits for the cover pictures or a time-out, then build() shows either the
 * picker or the grid. The picker and the form report back by events, handled in onSelect() and
 * onComplete(), and a tapped cover opens `ChooseBookScreen` with its record. The flags for loaded
 * covers are static, so they outlast a single screen object.
 */
#include "school/grade_screen.h"

#include "base/background.h"
#include "content/startup_assets.h"
#include "platform/display/button.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "platform/system/key_value_store.h"
#include "records/catalogue_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "remote/service_manager.h"
#include "school/choose_book_screen.h"
#include "shell/item_base.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

#include <algorithm>

namespace oralnest::school {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};
// The confirm panel's rounded corners stay clear of the part that stretches.
constexpr QRectF PANEL_GRID{10, 10, 180, 130};
constexpr QRectF INPUT_GRID{16, 16, 468, 48};
// The class column starts at 262, which leaves a strip of 2 beside the grade column of 260. Twenty
// class rows of 80 make 1600, hence the scroll container for them.
constexpr double GRID_Y = 98, CONTENT_Y = 90, GRADE_WIDTH = 260, CLASS_X = 262, ROW_HEIGHT = 80;
// `TILE_PITCH` is the step from one row of covers to the next: 275 plus a gap.
constexpr double TILE_GAP = (640 - 2 * UpCopiesItem::WIDTH) / 3, TILE_PITCH = 275 + TILE_GAP;
constexpr int CLASSES = 20;

const QString GRADE_KEY = QStringLiteral("grade");
const QString GRADE_ROW = QStringLiteral("GradeRow");
const QString CLASS_ROW = QStringLiteral("ClassRow");

KeyValueStore& gradeStore() {
    return KeyValueStore::named(GradeScreen::NAME);
}

/// A row of the picker: a grade or a class, tapped anywhere on its bar.
class PickRow : public ItemBase {
public:
    // `kind` becomes the item's id, by which GradeListItem::onTouch() tells a grade row from a
    // class row.
    PickRow(const QString& kind, int value, const QString& label, double width, const QString& skin)
        : ItemBase(kind), value(value) {
        setSize(width, ROW_HEIGHT);
        skin_ = addChild(TextureManager::getScale9Image(skin, GRID));
        skin_->setSize(width, ROW_HEIGHT);
        text_ = make<display::TextField>(label, display::TextFormat{.font = UiManager::font,
                                                                    .size = 30,
                                                                    .color = QColor(0x333333),
                                                                    .bold = true,
                                                                    .align = display::Align::Center});
        text_->setWidth(width);
        // Centres the text in the bar: a text 36 high would start at (80 - 36) / 2 = 22.
        text_->setY((ROW_HEIGHT - text_->textHeight()) / 2);
        text_->setTouchable(false);
    }
    // Only the skin marks the chosen row; its text stays as every row's.
    void choose(bool chosen) { skin_->setAlpha(chosen ? 1 : 0); }
    // The skin's alpha is the only record of the choice; there is no separate flag to keep in
    // step.
    bool chosen() const { return skin_->alpha() > 0; }

    const int value;

protected:
    bool hitsOwnArea() const override { return true; }

private:
    SkinImage* skin_;
    display::TextField* text_;
};

} // namespace

int gradeOf(const QString& bookName) {
    static const QString numerals = QStringLiteral("一二三四五六");
    // front() must not be called on an empty string.
    if (bookName.isEmpty())
        return 0;
    // indexOf() counts from 0 and gives -1 for a character that is not found. "三年级" has index 2
    // and gives 3; a name starting with a Latin letter gives -1 + 1 = 0.
    return int(numerals.indexOf(bookName.front())) + 1;
}

Rows sortedByGrade(Rows books) {
    // Grade 0 sorts lowest, so names beginning 三, A, 一 come out as A, 一, 三. The sort has to be
    // stable to keep the catalogue's order within a grade.
    std::ranges::stable_sort(books, {}, [](const Row& book) { return gradeOf(book.text("name")); });
    return books;
}

QString classLabel(int grade, int classNo) {
    // value() gives an empty string for an index out of range, so grade 0 yields just "(5)班" for
    // class 5 instead of failing.
    return GradeListItem::GRADES.value(grade - 1) + "(" + QString::number(classNo) + ")班";
}

void GradeItem::creatItem(const GradeVO& vo) {
    // Drops the former cover first, so that filling the same cell again does not stack two.
    destory();
    make<UpCopiesItem>()->grade(vo);
    setSize(UpCopiesItem::WIDTH, UpCopiesItem::HEIGHT);
}

GradeListItem::GradeListItem(double height) : ItemBase(QStringLiteral("GradeListItem")) {
    setSize(UiManager::WIDTH, height);
    grades_ = make<display::Sprite>();
    grades_->addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_DARK, GRID))
        ->setSize(GRADE_WIDTH, height);
    // Row values count from 1 while the list counts from 0. No grade is marked at first, and the
    // class list stays empty until chooseGrade() fills it.
    for (int i = 0; i < GRADES.size(); ++i) {
        auto* row = grades_->addChild(
            std::make_unique<PickRow>(GRADE_ROW, i + 1, GRADES[i], GRADE_WIDTH, TextureManager::RECT_WHITE));
        row->setY(ROW_HEIGHT * i);
        row->choose(false);
    }
    addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE, GRID))
        ->setSize(UiManager::WIDTH - CLASS_X, height);
    // Moves the white background just added, which is the last child at this point; adding
    // anything in between would move the wrong one.
    getChildAt(numChildren() - 1)->setX(CLASS_X);
    classes_ = make<display::ScrollContainer>(UiManager::WIDTH - CLASS_X, height);
    classes_->setX(CLASS_X);
    addEventListener(display::Sprite::TOUCH, *this,
                     [this](const display::TouchEvent& touch) { onTouch(touch); });
}

GradeListItem::~GradeListItem() = default;

void GradeListItem::onTouch(const display::TouchEvent& touch) {
    if (touch.stoppedScroll || !UiManager::isClick(*this, touch))
        return;
    auto* row = itemOf<PickRow>(touch.target);
    if (!row)
        return;
    if (row->id() == GRADE_ROW)
        chooseGrade(row->value);
    else
        chooseClass(row->value);
}

void GradeListItem::chooseGrade(int grade) {
    grade_ = grade;
    // The first child of `grades_` is the grey background, not a row; the cast skips it.
    for (int i = 0; i < grades_->numChildren(); ++i)
        if (auto* row = dynamic_cast<PickRow*>(grades_->getChildAt(i)))
            row->choose(row->value == grade);
    // The class rows are built anew for each grade because their labels contain its name.
    classes_->removeChildren();
    for (int n = 1; n <= CLASSES; ++n) {
        auto* row = classes_->addChild(std::make_unique<PickRow>(CLASS_ROW, n, classLabel(grade, n),
                                                                 UiManager::WIDTH - CLASS_X,
                                                                 TextureManager::RECT_WHITE_BORDER));
        row->setY(ROW_HEIGHT * (n - 1));
    }
    // Without this, a list scrolled down for one grade would stay there for the next.
    classes_->setScrollY(0);
    classes_->refreshContentSize();
}

void GradeListItem::chooseClass(int classNo) {
    // Grade and class are copied at the tap, so what is sent matches the label in the popup even
    // if `grade_` changes later.
    const int grade = grade_;
    PopupManager::chooseClassPopup(
        [item = Weak<GradeListItem>(this), grade, classNo] {
            // The popup can outlive the picker. The class is sent either way, but the event goes
            // out only if the picker still exists.
            ServiceManager::setClass(grade, classNo);
            if (item)
                item->dispatchEvent(SELECT, {grade, classNo});
        },
        classLabel(grade, classNo));
}

UserInfoItem::UserInfoItem() : ItemBase(QStringLiteral("UserInfoItem")) {
    setSize(UiManager::WIDTH, 400);
    input_ =
        addChild(UiManager::getTextInput(TextureManager::getScale9Image(TextureManager::INPUT_BG, INPUT_GRID),
                                         60, 80, 520, 80, Qt::black, 30, PROMPT, 15));
    auto* button =
        addChild(UiManager::getButton(QStringLiteral("下一步"), 60, 200, 520, 80, Qt::white, 32,
                                      TextureManager::getScale9Image(TextureManager::LOGIN_HS, PANEL_GRID)));
    button->addEventListener(display::Button::TRIGGERED, *this, [this] { next(); });
}

UserInfoItem::~UserInfoItem() = default;

void UserInfoItem::next() {
    // A name of blanks only becomes empty here, and the button then does nothing.
    const QString name = input_->text().trimmed();
    if (name.isEmpty())
        return;
    PopupManager::setRealNamePopup(
        [item = Weak<UserInfoItem>(this), name] {
            // Sent and stored even if the form has gone by the time the popup is confirmed; only
            // the announcement needs the form.
            ServiceManager::setNickname(StateManager::studentId, name);
            StudentData::updateStudentRealName(name);
            if (item)
                item->dispatchEvent(COMPLETE, name);
        },
        name);
}

GradeScreen::GradeScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {
    title(TITLE, true);
    container->setY(GRID_Y);
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
}

GradeScreen::~GradeScreen() = default;

void GradeScreen::update() {
    setScale(UiManager::scale);
    // Set once the pictures are there or the wait has run out; from then on no screen of this
    // class waits again.
    if (coversReady_)
        return build();
    waitingForCovers_ = true;
    // Subscribed before loadFile() is called below, so a batch that is ready at once is not
    // missed. The handler cancels its own subscription, as it is needed only once.
    ImgUI::instance().addEventListener(AssetBatch::EVENT_READY, covers_, [this] {
        covers_.cancelAll();
        coversReady_ = true;
        coversLoading_ = false;
        // Still waiting means nothing has been built yet. Otherwise the time-out came first, and
        // the grid is redrawn only if it is on stage and visible; a picker or form on display is
        // left alone.
        if (waitingForCovers_)
            build();
        else if (stage() && container->visible())
            showGrid(); // the books were shown without their pictures; now they have them
    });
    // The cover batch tells nothing when a picture fails; the books are then shown without theirs.
    coverWait_.once(COVER_WAIT, [this] {
        coversReady_ = true; // later arrivals show what there is at once
        if (waitingForCovers_)
            build();
    });
    // The flag is static, so a second visit during loading joins the running batch and does not
    // start another.
    if (!coversLoading_) {
        coversLoading_ = true;
        ImgUI::instance().loadFile();
    }
}

void GradeScreen::build() {
    waitingForCovers_ = false;
    coverWait_.stop();
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    // build() may run again on the same screen, so picker, form and tiles of the last run go
    // first. The title is set again because the name form changes it.
    removeParts();
    title(TITLE, true);
    setBG();
    container->setHeight(UiManager::HEIGHT - UiManager::HEAD_HEIGHT + UiManager::offetHeight);
    UiManager::hideMenu();
    // The catalogue is read and sorted once per screen object and then reused.
    if (!books_)
        books_ = sortedByGrade(BookData::getBookList());
    // Only the presence of the stored value counts. Its grade and class are not read, so the grid
    // offers every book whatever was picked.
    if (gradeStore().value(GRADE_KEY).isValid())
        return showGrid();
    // Hidden while the picker or the form is up; showGrid() makes it visible again. The cover
    // handler in update() relies on this to know whether the grid is showing.
    container->setVisible(false);
    picker_ = addChild(
        std::make_unique<GradeListItem>(UiManager::HEIGHT - UiManager::HEAD_HEIGHT + UiManager::offetHeight));
    picker_->setY(CONTENT_Y);
    picker_->addEventListener(GradeListItem::SELECT, *this,
                              [this](std::pair<int, int> chosen) { onSelect(chosen); });
}

void GradeScreen::showGrid() {
    // Cleared first, because the grid is drawn a second time when the covers arrive late. `books_`
    // must be filled by then, which build() does.
    container->removeChildren();
    tiles_.clear();
    for (size_t i = 0; i < books_->size(); ++i) {
        const Row& book = (*books_)[i];
        const GradeVO vo{.curriculumId = int(book.integer("curriculumId")),
                         .id = int(book.integer("id")),
                         .name = book.text("name"),
                         .idx = 0,
                         .type = 0,
                         .location = 1,
                         .channel = 0};
        auto* tile = container->addChild(std::make_unique<GradeItem>());
        tile->creatItem(vo);
        // The remainder gives the column, the whole-number quotient the row: book 3 lands in
        // column 1, row 1, at a height of `TILE_GAP` + `TILE_PITCH`.
        tile->setPosition(TILE_GAP + double(i % 2) * (UpCopiesItem::WIDTH + TILE_GAP),
                          TILE_GAP + double(i / 2) * TILE_PITCH);
        tiles_.push_back(tile);
    }
    container->refreshContentSize();
    container->setVisible(true);
}

void GradeScreen::onSelect(std::pair<int, int> gradeAndClass) {
    gradeStore().setValue(GRADE_KEY, QVariantList{gradeAndClass.first, gradeAndClass.second});
    // The member is set to null before the picker goes, so picker() never returns a removed part.
    retire(std::exchange(picker_, nullptr));
    const std::optional<Row> pupil = StudentData::getStudent();
    // A missing pupil row counts like an empty name: both lead to the form.
    if (pupil && !pupil->text("realname").isEmpty())
        return showGrid();
    changeTitle(PROFILE_TITLE);
    form_ = addChild(std::make_unique<UserInfoItem>());
    form_->setY(CONTENT_Y);
    form_->addEventListener(UserInfoItem::COMPLETE, *this, [this](const QString& name) { onComplete(name); });
}

void GradeScreen::onComplete(const QString& name) {
    StudentData::updateStudentRealName(name);
    StateManager::realname = name;
    changeTitle(TITLE);
    retire(std::exchange(form_, nullptr));
    showGrid();
}

// Takes the screen back to no tiles, picker or form, for build() and leftStage(). The visibility
// of the container is left as it was.
void GradeScreen::removeParts() {
    for (GradeItem* tile : tiles_)
        tile->destory();
    tiles_.clear();
    container->removeChildren();
    if (picker_)
        retire(std::exchange(picker_, nullptr));
    if (form_)
        retire(std::exchange(form_, nullptr));
}

// removeChild() hands back ownership, and `retired_` holds the part until the posted call runs. If
// two parts are retired together, the first posted call deletes both and the second finds the list
// empty.
void GradeScreen::retire(display::Sprite* part) {
    // The part may be announcing the event that removes it: it is deleted once that has ended.
    retired_.push_back(removeChild(part));
    post(*this, [this] { retired_.clear(); });
}

void GradeScreen::leftStage() {
    // With the flag down and the timer stopped, neither the time-out nor late covers can build a
    // screen that has been left.
    waitingForCovers_ = false;
    coverWait_.stop();
    removeParts();
}

void GradeScreen::onTouch(const display::TouchEvent& touch) {
    if (touch.stoppedScroll || !UiManager::isClick(*container, touch))
        return;
    // The cover's record travels as a `QVariant`; ChooseBookScreen::refresh() accepts it because
    // it holds a `GradeVO`.
    if (auto* cover = itemOf<UpCopiesItem>(touch.target))
        ScreenManager::gotoScreen(ChooseBookScreen::NAME, &screenClassOf<ChooseBookScreen>(),
                                  QVariant::fromValue(cover->vo()));
}

} // namespace oralnest::school
