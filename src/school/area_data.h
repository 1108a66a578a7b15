#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace oralnest::school {

/// One row of the shipped area tree: a province (parent 1), a city (parent a province) or a district (parent
/// a city).
struct SchoolVO {
    int id = 0;
    QString name;
    QString code;
    int parentId = 0;
    bool status = false;
    int level = 0;
    int displayorder = 0;
};

/// Reads the area tree, rows in the order the database gives them; none when nothing matches.
class AreaData {
public:
    static constexpr int COUNTRY = 1;

    /// Every area under `parentId` (the provinces under 1).
    static std::vector<SchoolVO> getAreaList(int parentId);
    /// The areas under `parentId` that are offered (status 1): the cities of a province.
    static std::vector<SchoolVO> getAreaCityList(int parentId);
    /// Every area under `parentId`: the districts of a city, whatever their status.
    static std::vector<SchoolVO> getAreaSchoolList(int parentId);
    static std::optional<SchoolVO> getArea(int id);

    AreaData() = delete;
};

} // namespace oralnest::school
