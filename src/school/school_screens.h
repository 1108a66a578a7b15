#pragma once

#include "school/school_rows.h"
#include "school/school_service.h"
#include "shell/screen_base_qx.h"

#include <memory>

namespace oralnest::school {

/// What the three school screens share: the header with the search bar over it, the list area with the
/// result list, the search and its cancel, the confirmation of a school, and the replies read by the command
/// last sent. A screen with area columns has `left_` and `right_`.
class SchoolScreenBase : public ScreenBaseQX {
public:
    static inline const QString TITLE = QStringLiteral("选择学校");

    ~SchoolScreenBase() override;

    SearchItem& searchBar() const { return *search_; }
    ResultList& results() const { return *results_; }
    AreaList* leftColumn() const { return left_; }
    AreaList* rightColumn() const { return right_; }

protected:
    SchoolScreenBase(std::unique_ptr<SchoolProxyBase> proxy, std::unique_ptr<SchoolCommandBase> command,
                     const QString& name, bool withColumns, const QString& leftKind = {},
                     const QString& rightKind = {});

    /// Scales, closes the navigator's overlay, lays out header, search bar and list area, hides the menu.
    void build(double listY, bool withBack);
    /// Columns shown, results hidden.
    void areaMode();
    /// Results shown with the schools found; "没有您要找的学校" when there are none.
    void showFound(const SchoolList& found);

    /// Sends one school command, after the network check.
    void send(const QString& command, const QJsonObject& params);
    void sendAreaQuery() { send(SeverInterfaceName::GET_SCHOOL, SchoolService::areaQuery()); }
    /// Asks to confirm the school; "确定" records it on the server, with the school's own area when it was
    /// found by a search.
    void confirm(const GetSchoolVO& school, bool found);
    /// The schools of an area, which the district and main screens show on the school list.
    void openSchoolList(const SchoolList& schools);

    /// A tap on a row of the list area that is not a school.
    virtual void onArea(SchoolItem& row) { Q_UNUSED(row) }
    /// A tap on a school of the result list.
    virtual void onSchool(ResultItem& row) { confirm(row.vo(), true); }
    /// The answer to "get_school".
    virtual void onAreaSchools(const SchoolList& schools) { openSchoolList(schools); }
    virtual void onSearched(const SchoolList& found) { showFound(found); }
    virtual void onSearchCancelled() { areaMode(); }

    void callBack() override;
    void leftStage() override;

    static double listHeight(double base);

    std::unique_ptr<SchoolProxyBase> proxy_;
    std::unique_ptr<SchoolCommandBase> command_;
    display::Sprite* listArea_;
    AreaList* left_ = nullptr;
    AreaList* right_ = nullptr;
    ResultList* results_;
    SearchItem* search_;

private:
    void onTouch(const display::TouchEvent& touch);
};

/// The start of school choice: provinces and the cities of the chosen one, or a search.
class SchoolMainScreen : public SchoolScreenBase {
public:
    static inline const QString NAME = QStringLiteral("SchoolMainScreen");
    SchoolMainScreen();

protected:
    void update() override;
    void onArea(SchoolItem& row) override;
};

/// The cities of one province with one preselected, and the districts of the chosen city.
class ChooseSchoolScreen : public SchoolScreenBase {
public:
    static inline const QString NAME = QStringLiteral("ChooseSchoolScreen");
    ChooseSchoolScreen();
    /// Takes the province whose cities to list; no data (a return) keeps the last one.
    void refresh(const QVariant& data) override;
    int provinceId() const { return provinceId_; }

protected:
    void update() override;
    void onArea(SchoolItem& row) override;

private:
    void showDistricts(SchoolItem& city);
    int provinceId_ = 0;
};

/// The schools of an area, or those found by a search.
class SchoolResultScreen : public SchoolScreenBase {
public:
    static inline const QString NAME = QStringLiteral("SchoolResultScreen");
    SchoolResultScreen();
    /// Takes the area's schools.
    void refresh(const QVariant& data) override;

protected:
    void update() override;
    void onSchool(ResultItem& row) override { confirm(row.vo(), showingFound_); }
    void onSearched(const SchoolList& found) override;
    void onSearchCancelled() override;

private:
    SchoolList areaSchools_;
    bool showingFound_ = false;
};

} // namespace oralnest::school
