/*
 * Turns a unit's three ids into its folder under the resource directory and leaves keeping names
 * inside that folder to `confinedPath`.
 */
#include "content/textbook_unit.h"

#include "platform/system/confined_file.h"
#include "records/data_manager.h"

namespace oralnest {

TextbookUnit::TextbookUnit(int curriculumId, int bookId, int unitId)
    : folder_(DataManager::getResourceDir().filePath(folderName(curriculumId, bookId, unitId))) {}

QString TextbookUnit::folderName(int curriculumId, int bookId, int unitId) {
    // Ids 1, 2 and 3 give "curriculum_1_book_2_unit_3".
    return QString("curriculum_%1_book_%2_unit_%3").arg(curriculumId).arg(bookId).arg(unitId);
}

std::optional<QString> TextbookUnit::file(const QString& name) const {
    return confinedPath(folder_.path(), name);
}

} // namespace oralnest
