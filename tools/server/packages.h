#pragma once

#include <QDir>
#include <QString>

#include <optional>
#include <vector>

namespace oralnest::server {

/// One unit package of the catalogue that the sample course writes.
struct Package {
    enum class Kind { Textbook, Workbook };
    Kind kind = Kind::Textbook;
    qint64 unitId = 0;
    qint64 bookId = 0;
    qint64 curriculumId = 0;
    QString file;
    qint64 size = 0;
};

/// One book of the catalogue, as the book choice names it.
struct Book {
    qint64 id = 0;
    qint64 curriculumId = 0;
    QString name;
};

/// The unit packages and books this server hands out, and the one safe way from a requested name to a file.
class Packages {
public:
    /// Reads `catalogue.json`; a missing or broken catalogue means no packages and no books.
    explicit Packages(const QString& cataloguePath);

    std::optional<Book> book(qint64 id) const;

    std::optional<Package> textbook(qint64 unitId) const;
    /// The workbook unit, preferring the one of the given book when several units share the id.
    std::optional<Package> workbook(qint64 unitId, qint64 bookId) const;

    /// The file of a requested name in `folder`, or nothing: only a plain file name of that very folder is
    /// served, never a link, a folder or a path that leads elsewhere.
    static std::optional<QString> plainFileIn(const QDir& folder, const QString& name);

    /// Whether `name` is one plain file name: no folder, no "..", no separators, no hidden file.
    static bool isPlainName(const QString& name);

private:
    std::vector<Package> packages_;
    std::vector<Book> books_;
};

} // namespace oralnest::server
