/*
 * Shows two tiles for one book and records the tapped one as the study position. refresh() keeps
 * the `GradeVO` handed over by the previous screen, and update() builds both tiles from it,
 * differing only in `type`. A tap runs through onTouch(): the controller writes the local records,
 * the command sends the choice to the server, and `type` decides which screen opens next.
 */
#include "school/choose_book_screen.h"

#include "platform/display/scroll_container.h"
#include "records/catalogue_data.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "shell/item_base.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest::school {
namespace {

// The width of 640 is shared by two tiles and three equal gaps: left, between and right. The
// second tile therefore starts at two gaps plus one tile width.
constexpr double TILE_GAP = (640 - 2 * UpCopiesItem::WIDTH) / 3;

} // namespace

void ChooseBookProxy::send(const QJsonObject& obj, const QString& funcname) {
    call(
        funcname.isEmpty() ? SeverInterfaceName::SET_BOOK_ID : funcname,
        [this](const DVConnectVO& vo) {
            if (accept(vo))
                announce(std::vector<GradeVO>());
        },
        obj);
}

void BookController::updateStudentData(int curriculumId, int bookId, int unitId) {
    Student student{.curriculumId = curriculumId, .bookId = bookId, .unitId = unitId};
    const std::optional<Row> pupil = StudentData::getStudent();
    if (!pupil) {
        StudentData::addStudent(student);
        return;
    }
    // The update writes the class number too: it keeps the one stored.
    student.classNo = pupil->text("classNo").isEmpty() ? student.classNo : pupil->text("classNo");
    StudentData::updateStudent(student);
}

int BookController::firstUnitOf(int bookId) {
    // The first unit is the first row in the order getUnitList() gives; 0 stands for a book
    // without units and is stored like any other id.
    const Rows units = UnitData::getUnitList(bookId);
    return units.empty() ? 0 : int(units.front().integer("id"));
}

void BookController::choose(const GradeVO& vo) {
    const int unitId = firstUnitOf(vo.id);
    updateStudyState(vo.curriculumId, vo.id, vo.name, unitId);
    updateStudentData(vo.curriculumId, vo.id, unitId);
    // The row always has the fixed key `UnitInfoData::ID`, so a new choice overwrites the former
    // one. It is inserted only the first time, when no such row exists.
    const UnitInfo bookRow{.name = vo.name, .id = UnitInfoData::ID};
    if (UnitInfoData::getUnitInfo(UnitInfoData::ID))
        UnitInfoData::updateUnitInfoData(bookRow);
    else
        UnitInfoData::insetUnitInfoData(bookRow);
}

void ChooseItem::creatItem(const GradeVO& vo) {
    destory();
    make<UpCopiesItem>()->grade(vo);
    setSize(UpCopiesItem::WIDTH, UpCopiesItem::HEIGHT);
}

ChooseBookScreen::ChooseBookScreen()
    : ChooseBookScreen(std::make_unique<ChooseBookProxy>(), std::make_unique<ChooseBookCommand>()) {}

// The base is initialised before the members, so it takes the raw pointers while the parameters
// still own the objects. Moving the `unique_ptr`s afterwards leaves those addresses unchanged.
ChooseBookScreen::ChooseBookScreen(std::unique_ptr<ChooseBookProxy> proxy,
                                   std::unique_ptr<ChooseBookCommand> command)
    : ScreenBaseQX(proxy.get(), command.get(), NAME), proxy_(std::move(proxy)), command_(std::move(command)) {
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
}

ChooseBookScreen::~ChooseBookScreen() = default;

void ChooseBookScreen::refresh(const QVariant& data) {
    calldata = data;
    // Data of another type leaves the former book in place, and update() then shows that one
    // again.
    if (data.canConvert<GradeVO>())
        vo_ = data.value<GradeVO>();
}

void ChooseBookScreen::update() {
    setScale(UiManager::scale);
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    // Clears the tiles of an earlier run, so that a repeated update() does not add a second pair.
    leftStage();
    title(TITLE, true);
    setBG();
    container->setY(UiManager::HEAD_HEIGHT);
    UiManager::hideMenu();
    for (int type : {0, 1}) {
        GradeVO tile = vo_;
        tile.idx = 0;
        tile.type = type;
        tile.location = 1;
        tile.channel = 1;
        auto* item = container->addChild(std::make_unique<ChooseItem>());
        item->creatItem(tile);
        item->setPosition(TILE_GAP + type * (UpCopiesItem::WIDTH + TILE_GAP), TILE_GAP);
        tiles_.push_back(item);
    }
    container->refreshContentSize();
}

void ChooseBookScreen::leftStage() {
    for (ChooseItem* tile : tiles_)
        tile->destory();
    // These are borrowed pointers to children of the container, so the list is emptied before the
    // container lets them go.
    tiles_.clear();
    container->removeChildren();
}

void ChooseBookScreen::onTouch(const display::TouchEvent& touch) {
    if (touch.stoppedScroll || !UiManager::isClick(*container, touch))
        return;
    const auto* cover = itemOf<UpCopiesItem>(touch.target);
    if (!cover)
        return;
    // A copy, so the steps below do not depend on the tile staying in the container.
    const GradeVO vo = cover->vo();
    controller_.choose(vo);
    command_->call({{"id", StateManager::studentId},
                    {"bookId", vo.id},
                    {"curriculumId", vo.curriculumId},
                    {"bookName", vo.name}},
                   SeverInterfaceName::SET_BOOK_ID);
    if (vo.type == 1) {
        // Looked up with find() because `[]` would add an empty entry for an unknown name; without
        // an entry, a null class is passed on.
        const auto known = ScreenManager::classObj.find(QStringLiteral("PracticeQXScreen"));
        ScreenManager::gotoScreen(QStringLiteral("PracticeQXScreen"),
                                  known == ScreenManager::classObj.end() ? nullptr : known->second);
    } else
        ScreenManager::gotoScreen(QStringLiteral("UnitScreen"));
}

} // namespace oralnest::school
