/*
 * Runs the choice of a school over three screens that share one base. A tap on an area either
 * fills the next column, opens the district screen, or asks the server for the area's schools; the
 * reply opens the result screen, where a tap on a school asks for confirmation. The confirmed
 * choice is sent, and its reply leads on to the grade screen and is recorded locally. The choice
 * in progress lives in the static fields of SchoolInfo, which the queries read, so these must be
 * set before a query is sent.
 */
#include "school/school_screens.h"

#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "records/state_manager.h"
#include "shell/item_base.h"
#include "shell/known_screens.h"
#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest::school {
namespace {

constexpr double LIST_Y = 100, LEFT_WIDTH = 300, COLUMN_GAP = 5;
// The right column fills the rest of the width and ends at the window's edge.
constexpr double RIGHT_WIDTH = UiManager::WIDTH - LEFT_WIDTH - COLUMN_GAP;

} // namespace

// The base gets plain pointers first, while the parameters still own the objects; moving them into
// the members afterwards does not change their addresses. Without columns left_ and right_ stay
// null, which is why the shared methods test them.
SchoolScreenBase::SchoolScreenBase(std::unique_ptr<SchoolProxyBase> proxy,
                                   std::unique_ptr<SchoolCommandBase> command, const QString& name,
                                   bool withColumns, const QString& leftKind, const QString& rightKind)
    : ScreenBaseQX(proxy.get(), command.get(), name), proxy_(std::move(proxy)), command_(std::move(command)) {
    container->setVisible(false);
    listArea_ = make<display::Sprite>();
    if (withColumns) {
        left_ = listArea_->addChild(std::make_unique<AreaList>(leftKind, LEFT_WIDTH, true));
        right_ = listArea_->addChild(std::make_unique<AreaList>(rightKind, RIGHT_WIDTH, false));
        right_->setX(left_->x() + left_->_width + COLUMN_GAP);
    }
    results_ = listArea_->addChild(std::make_unique<ResultList>());
    results_->setVisible(false);
    search_ = make<SearchItem>();
    // One listener on the whole area serves all rows, including those that creat() makes later.
    listArea_->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
    search_->addEventListener(SearchItem::CHANGE, *this, [this](const QString& text) {
        send(SeverInterfaceName::GET_SCHOOL_AUTO, SchoolService::searchQuery(text));
    });
    search_->addEventListener(SearchItem::CACEL, *this, [this] { onSearchCancelled(); });
}

SchoolScreenBase::~SchoolScreenBase() = default;

double SchoolScreenBase::listHeight(double base) {
    return base + UiManager::offetHeight;
}

void SchoolScreenBase::build(double listY, bool withBack) {
    setScale(UiManager::scale);
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    title(TITLE, withBack);
    setBG();
    // The search bar is raised above whatever the header and background put on the screen, or they
    // could cover it.
    setChildIndex(search_, numChildren() - 1);
    listArea_->setY(listY);
    UiManager::hideMenu();
}

void SchoolScreenBase::areaMode() {
    if (left_)
        left_->setVisible(true);
    if (right_)
        right_->setVisible(true);
    results_->setVisible(false);
}

void SchoolScreenBase::showFound(const SchoolList& found) {
    if (left_)
        left_->setVisible(false);
    if (right_)
        right_->setVisible(false);
    results_->creat(found, listHeight(810));
    // Must follow creat(), which hides the line.
    results_->txt().setVisible(found.empty());
    results_->setVisible(true);
}

// Without a connection the user gets the network popup and nothing is sent or queued.
void SchoolScreenBase::send(const QString& command, const QJsonObject& params) {
    if (!Network::isConnected())
        return PopupManager::netWorkPopup();
    command_->call(params, command);
}

// The area ids are taken from the school only when it was found by a search, since then no column
// tap has chosen its area. Otherwise the ids set by the taps stand.
void SchoolScreenBase::confirm(const GetSchoolVO& school, bool found) {
    // The popup may outlive the screen, so the callback holds its own copy of the school and only
    // a weak reference to the screen. If the screen is gone, SchoolInfo is still filled but
    // nothing is sent.
    PopupManager::chooseSchoolPopup(
        [screen = Weak<SchoolScreenBase>(this), school, found] {
            SchoolInfo::schoolName = school.name;
            if (found) {
                SchoolInfo::provinceId = school.provinceId;
                SchoolInfo::cityId = school.cityId;
                SchoolInfo::countyId = school.countyId;
            }
            // Sent after the fields above are set, because choiceQuery() reads the area ids from
            // SchoolInfo.
            if (screen)
                screen->send(SeverInterfaceName::NEW_SCHOOL_USER, SchoolService::choiceQuery(school));
        },
        school.name);
}

// The schools travel as navigation data and arrive in SchoolResultScreen::refresh().
void SchoolScreenBase::openSchoolList(const SchoolList& schools) {
    ScreenManager::gotoScreen(SchoolResultScreen::NAME, &screenClassOf<SchoolResultScreen>(),
                              QVariant::fromValue(schools));
}

void SchoolScreenBase::callBack() {
    // The pointer form of any_cast yields null for data of another type instead of throwing, so
    // such data is ignored.
    const auto* schools = std::any_cast<SchoolList>(&data);
    if (!schools)
        return;
    const QString& command = proxy_->command();
    if (command == SeverInterfaceName::GET_SCHOOL) {
        onAreaSchools(*schools);
    } else if (command == SeverInterfaceName::GET_SCHOOL_AUTO) {
        onSearched(*schools);
    } else if (command == SeverInterfaceName::NEW_SCHOOL_USER) {
        // The list of this reply holds no schools to show: parse() has put the server's tempId
        // into each id.
        ScreenManager::gotoScreen(QStringLiteral("GradeScreen"), KnownScreens::GradeScreen);
        SchoolService::recordChoice(*schools);
    }
}

// Rows do not survive leaving the screen; update() builds them again. What a return needs is
// therefore kept elsewhere: in SchoolInfo, provinceId_ or areaSchools_.
void SchoolScreenBase::leftStage() {
    if (left_)
        left_->destory();
    if (right_)
        right_->destory();
    results_->destory();
    search_->initdata();
}

// A touch that only stopped a running scroll is not a choice. The item is looked up from the
// touched object, and a touch that belongs to neither kind of row does nothing.
void SchoolScreenBase::onTouch(const display::TouchEvent& touch) {
    if (touch.stoppedScroll || !UiManager::isClick(*listArea_, touch))
        return;
    if (auto* school = itemOf<ResultItem>(touch.target))
        return onSchool(*school);
    if (auto* area = itemOf<SchoolItem>(touch.target))
        onArea(*area);
}

SchoolMainScreen::SchoolMainScreen()
    : SchoolScreenBase(std::make_unique<SchoolProxy>(), std::make_unique<SchoolCommand>(), NAME, true,
                       QStringLiteral("SchoolLeftItem"), QStringLiteral("SchoolRightItem")) {}

void SchoolMainScreen::update() {
    const std::optional<QString>& before = ScreenManager::PAGE_UP;
    // No way back when there is no earlier page, or when it was the login or register screen.
    const bool fromStart = !before || *before == "loginScreen" || *before == "registerScreen";
    build(LIST_Y, !fromStart);
    areaMode();
    left_->creat(AreaData::getAreaList(AreaData::COUNTRY), listHeight(830));
    // The cities stay empty until a province is tapped.
    right_->creat({}, listHeight(830));
}

void SchoolMainScreen::onArea(SchoolItem& row) {
    // A copy, because a change of screen destroys the row.
    const SchoolVO area = row.vo();
    if (row.id() == "SchoolLeftItem") {
        row.update();
        SchoolInfo::provinceId = area.id;
        right_->creat(AreaData::getAreaCityList(area.id), listHeight(830));
        return;
    }
    SchoolInfo::cityId = area.id;
    // For a city, parentId is its province. Under a central one the district step is skipped: the
    // schools are asked for at once with county 0, and -1 says that no city is to be preselected.
    if (SchoolService::isCentral(area.parentId)) {
        SchoolInfo::aiSchooseId = -1;
        SchoolInfo::countyId = 0;
        return sendAreaQuery();
    }
    // The tapped city is remembered for preselection, and its province goes along as the data of
    // the next screen.
    SchoolInfo::aiSchooseId = area.id;
    ScreenManager::gotoScreen(ChooseSchoolScreen::NAME, &screenClassOf<ChooseSchoolScreen>(), area.parentId);
}

ChooseSchoolScreen::ChooseSchoolScreen()
    : SchoolScreenBase(std::make_unique<ChooseProxy>(), std::make_unique<ChooseCommand>(), NAME, true,
                       QStringLiteral("ChooseLeftItem"), QStringLiteral("ChooseRightItem")) {}

void ChooseSchoolScreen::refresh(const QVariant& data) {
    calldata = data;
    // An invalid QVariant converts to 0, so 0 is read as "nothing passed".
    if (const int province = data.toInt(); province != 0)
        provinceId_ = province;
}

void ChooseSchoolScreen::update() {
    build(LIST_Y, true);
    areaMode();
    left_->creat(AreaData::getAreaCityList(provinceId_), listHeight(830));
    right_->creat({}, listHeight(830));
    // Shows the districts at once for a remembered city. If this province's list does not contain
    // it, rowOf() gives null and the right column stays empty.
    if (SchoolInfo::aiSchooseId != -1)
        if (SchoolItem* city = left_->rowOf(SchoolInfo::aiSchooseId))
            showDistricts(*city);
}

// Only the right column is rebuilt, so the reference to the row in the left one stays valid.
void ChooseSchoolScreen::showDistricts(SchoolItem& city) {
    city.update();
    right_->creat(AreaData::getAreaSchoolList(city.vo().id), listHeight(830));
}

void ChooseSchoolScreen::onArea(SchoolItem& row) {
    const SchoolVO area = row.vo();
    if (row.id() == "ChooseLeftItem") {
        SchoolInfo::cityId = area.id;
        // Remembered so that update() selects the same city again on a return from the result
        // screen.
        SchoolInfo::aiSchooseId = area.id;
        if (!SchoolService::isCentral(area.parentId))
            return showDistricts(row);
        SchoolInfo::countyId = 0;
        return sendAreaQuery();
    }
    // The city needs no setting here: the tap that brought up these districts, on this screen or
    // the main one, has already stored it.
    SchoolInfo::countyId = area.id;
    sendAreaQuery();
}

SchoolResultScreen::SchoolResultScreen()
    : SchoolScreenBase(std::make_unique<SchoolResultProxy>(), std::make_unique<SchoolResultCommand>(), NAME,
                       false) {}

void SchoolResultScreen::refresh(const QVariant& data) {
    calldata = data;
    // A return without data keeps the former schools, while an empty list that is passed does
    // replace them.
    if (data.canConvert<SchoolList>())
        areaSchools_ = data.value<SchoolList>();
}

// Coming back shows the area's schools again, even if a search result was on display before. The
// list is made visible here because the base constructor hides it.
void SchoolResultScreen::update() {
    build(110, true);
    showingFound_ = false;
    results_->creat(areaSchools_, listHeight(830));
    results_->setVisible(true);
}

void SchoolResultScreen::onSearched(const SchoolList& found) {
    // From now on a tapped school brings its own area ids to confirm().
    showingFound_ = true;
    showFound(found);
}

// Puts the area's schools back instead of calling areaMode(), which would hide the only list this
// screen has.
void SchoolResultScreen::onSearchCancelled() {
    showingFound_ = false;
    results_->creat(areaSchools_, listHeight(810));
}

} // namespace oralnest::school
