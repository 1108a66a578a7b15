/*
 * Holds the small text rules that the unit's model relies on: ids, "|" lists, picture names and
 * folder names.
 */
#include "content/workbook_model.h"

namespace oralnest {

int wholeId(const QString& text) {
    bool ok = false;
    // Parsed in a wider type so that the range test can work: "2147483648" gives 0 instead of
    // wrapping, and " 12 " gives 12.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 && value <= std::numeric_limits<int>::max() ? int(value) : 0;
}

int QuestionVO::questionId() const {
    return wholeId(id);
}

int PatyVO::exerciseId() const {
    return wholeId(id);
}

QStringList members(const QString& field) {
    // Without the test an empty field would split into one empty member.
    return field.isEmpty() ? QStringList() : field.split('|');
}

bool isPicture(const QString& member) {
    return member.contains(".jpg") || member.contains(".png");
}

QString unitFolderName(int curriculumId, int bookId, int unitId) {
    return QStringLiteral("curriculum_%1_book_%2_exercise_unit_%3").arg(curriculumId).arg(bookId).arg(unitId);
}

} // namespace oralnest
