#pragma once

#include <QDir>
#include <QString>

#include <optional>

namespace oralnest {

/// The folder of one downloaded textbook unit under "resource/", and the files its XML files name.
class TextbookUnit {
public:
    TextbookUnit(int curriculumId, int bookId, int unitId);
    /// The unit in that folder.
    explicit TextbookUnit(const QString& folder) : folder_(folder) {}

    /// "curriculum_C_book_B_unit_U".
    static QString folderName(int curriculumId, int bookId, int unitId);

    const QDir& folder() const { return folder_; }
    /// The path of a file named inside a unit file; nothing for an empty name or one that leads out of the
    /// unit's folder, which counts as a missing file.
    std::optional<QString> file(const QString& name) const;

private:
    QDir folder_;
};

} // namespace oralnest
