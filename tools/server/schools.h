#pragma once

#include "database.h"

#include <QString>

#include <optional>
#include <vector>

namespace oralnest::server {

struct School {
    qint64 id = 0;
    QString name;
    qint64 provinceId = 0;
    qint64 cityId = 0;
    qint64 countyId = 0;
};

/// A page of schools found by name.
struct SchoolPage {
    int page = 0;
    std::vector<School> schools;
};

/// The sample schools, a couple for every district of the area table, and their lookups.
class Schools {
public:
    explicit Schools(Database& database) : database_(database) {}

    /// Fills the table from the area table's CSV text when it is still empty. Ids follow from the areas, so
    /// they stay the same whenever the table is made.
    void seed(const QByteArray& areaCsv);

    /// The schools of one area; countyId 0 for the districts of the four municipalities.
    std::vector<School> inArea(qint64 provinceId, qint64 cityId, qint64 countyId);
    /// Schools whose name holds `text`, `PAGE_SIZE` to a page counted from 0.
    SchoolPage search(const QString& text, int page);
    std::optional<School> find(qint64 id);

    static constexpr int PAGE_SIZE = 20;
    static constexpr int PER_DISTRICT = 2;

private:
    Database& database_;
};

} // namespace oralnest::server
