#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

struct PatyVO;

/// One row of the exercise-type table: a type number, as written, and the id of the screen that shows it.
struct LibraryVO {
    QString type;
    QString name;
};

/// The exercise-type table, read once at start, and the exercise that each exercise screen is to show next.
class LibraryData {
public:
    /// Reads the table from the start-up batch, appending its rows in file order.
    static void init();
    /// The first row of that type; the last row when none has it; nothing only when the table is empty.
    static std::optional<LibraryVO> getVO(const QString& type);
    /// Hands an exercise to the screen with that id.
    static void setLibrary(const QString& key, std::shared_ptr<const PatyVO> value);

    static std::vector<LibraryVO>& vos();
    static std::map<QString, std::shared_ptr<const PatyVO>>& librarys();
};

} // namespace oralnest
