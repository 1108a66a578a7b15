/*
 * Fills the school table from a CSV of areas and answers lookups on it. Seeding parses the lines,
 * indexes the areas by id, and climbs from each area through its parents to tell districts from
 * provinces and cities; only districts get schools. The lookups read the table alone, so they find
 * nothing until it has been seeded.
 */
#include "schools.h"

#include <QHash>

namespace oralnest::server {
namespace {

/// The provinces whose cities are their districts.
constexpr qint64 MUNICIPALITIES[] = {2, 3, 10, 23};
constexpr qint64 COUNTRY = 1;

// Seeding picks a name by its index here, so reordering or resizing the list changes the names a
// fresh table gets.
const char* const KINDS[] = {"实验小学", "第一小学", "中心小学", "育才小学", "第二小学",
                             "希望小学", "明德小学", "阳光小学", "新华小学", "外国语小学"};
constexpr int KIND_COUNT = int(std::size(KINDS));

struct Area {
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;
};

std::vector<Area> readAreas(const QByteArray& csv) {
    std::vector<Area> areas;
    const QList<QByteArray> lines = csv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line names the columns
        // Trimming removes the "\r" of Windows line ends. The empty piece after a final newline
        // has fewer than four cells and is skipped below.
        const QList<QByteArray> cells = lines[i].trimmed().split(',');
        if (cells.size() < 4)
            continue;
        bool idOk = false, parentOk = false;
        Area area{.id = cells[0].toLongLong(&idOk),
                  .name = QString::fromUtf8(cells[1]),
                  .parentId = cells[3].toLongLong(&parentOk)};
        if (idOk && parentOk)
            areas.push_back(std::move(area));
    }
    return areas;
}

School schoolFrom(const Row& row) {
    return {.id = row.value("id").toLongLong(),
            .name = row.value("name").toString(),
            .provinceId = row.value("provinceId").toLongLong(),
            .cityId = row.value("cityId").toLongLong(),
            .countyId = row.value("countyId").toLongLong()};
}

std::vector<School> schoolsFrom(const std::vector<Row>& rows) {
    std::vector<School> schools;
    for (const Row& row : rows)
        schools.push_back(schoolFrom(row));
    return schools;
}

/// Where a district lies: its province, city and county ids as the school queries send them.
std::optional<School> placeOf(const Area& area, const QHash<qint64, Area>& byId) {
    // In a municipality the district sits directly under the province, so its own id takes the
    // city's place and the county stays 0.
    const bool inMunicipality = std::ranges::find(MUNICIPALITIES, area.parentId) != std::end(MUNICIPALITIES);
    if (inMunicipality)
        return School{.provinceId = area.parentId, .cityId = area.id, .countyId = 0};
    // Climbs two levels: area 500 under 50, under 5, under the country gives province 5, city 50,
    // county 500. Area 50 itself stops here, because its parent 5 already hangs from the country.
    const auto city = byId.find(area.parentId);
    if (city == byId.end() || city->parentId == COUNTRY || city->parentId == 0)
        return std::nullopt; // a province or a city, not a district
    const auto province = byId.find(city->parentId);
    if (province == byId.end() || province->parentId != COUNTRY)
        return std::nullopt;
    return School{.provinceId = province->id, .cityId = city->id, .countyId = area.id};
}

} // namespace

void Schools::seed(const QByteArray& areaCsv) {
    // A single row counts as seeded, so a changed area table does not reach a filled one. It is
    // also why the inserts share one transaction: a partly filled table would never be completed.
    if (database_.first("SELECT id FROM school LIMIT 1"))
        return;
    const std::vector<Area> areas = readAreas(areaCsv);
    QHash<qint64, Area> byId;
    for (const Area& area : areas)
        byId.insert(area.id, area);
    database_.transaction([&] {
        for (const Area& area : areas) {
            const auto place = placeOf(area, byId);
            if (!place)
                continue;
            for (int k = 0; k < PER_DISTRICT; ++k) {
                // Steps of 7 through ten names do not repeat within a district: area 12 gives 36 %
                // 10 = 6, then 43 % 10 = 3.
                const int kind = int((area.id * 3 + k * 7) % KIND_COUNT);
                // Area 12 gets ids 121 and 122, area 13 gets 131 and 132. The ids of neighbouring
                // areas stay apart as long as PER_DISTRICT is at most 10.
                database_.run(
                    "INSERT INTO school (id, name, provinceId, cityId, countyId) VALUES (?, ?, ?, ?, ?)",
                    {area.id * 10 + k + 1, area.name + QString::fromUtf8(KINDS[kind]), place->provinceId,
                     place->cityId, place->countyId});
            }
        }
    });
}

// All three ids must match exactly; countyId 0 finds only rows stored with 0 and is no wildcard.
std::vector<School> Schools::inArea(qint64 provinceId, qint64 cityId, qint64 countyId) {
    return schoolsFrom(database_.query(
        "SELECT * FROM school WHERE provinceId = ? AND cityId = ? AND countyId = ? ORDER BY id",
        {provinceId, cityId, countyId}));
}

SchoolPage Schools::search(const QString& text, int page) {
    const QString needle = text.trimmed();
    // Blank text would match every name, and a negative page would give a negative offset; both
    // get an empty page instead.
    if (needle.isEmpty() || page < 0)
        return {.page = std::max(page, 0)};
    // instr, not LIKE: a "%" or "_" typed by the pupil is a character to find, not a pattern.
    return {.page = page,
            .schools = schoolsFrom(
                database_.query("SELECT * FROM school WHERE instr(name, ?) > 0 ORDER BY id LIMIT ? OFFSET ?",
                                {needle, PAGE_SIZE, qint64(page) * PAGE_SIZE}))};
}

std::optional<School> Schools::find(qint64 id) {
    const auto row = database_.first("SELECT * FROM school WHERE id = ?", {id});
    if (!row)
        return std::nullopt;
    return schoolFrom(*row);
}

} // namespace oralnest::server
