#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace oralnest {

/// One row of the cover table: which picture of the cover folder shows a book (type 0 textbook, 1 workbook).
struct ImgVO {
    int id = 0;
    int type = 0;
    int location = 0;
    QString name;
};

/// The cover table, read once at start.
class ImgData {
public:
    /// Reads the table from the start-up batch, appending its rows in file order.
    static void init();
    /// The first row with all three values; the last row when none has them; nothing only when the table is
    /// empty.
    static std::optional<ImgVO> getVO(int id, int type, int location);

    static std::vector<ImgVO>& vos();
};

} // namespace oralnest
