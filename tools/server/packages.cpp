/*
 * Loads a JSON catalogue into two vectors at construction and answers lookups by scanning them,
 * handing out copies. The name check that filters entries during loading is the same one that
 * guards the step from a requested name to a path, so both sides agree on what a file name may
 * look like. No lookup rereads the catalogue, so an edited one shows up only in a newly built
 * object.
 */
#include "packages.h"

#include "base/log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace oralnest::server {
namespace {

// Text that does not parse gives a null document, whose object is empty, so it ends like a missing
// file but without the warning.
QJsonObject readCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("no package catalogue at %1: no unit can be downloaded").arg(path));
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

std::vector<Book> booksOf(const QJsonObject& catalogue) {
    std::vector<Book> books;
    for (const QJsonValue& value : catalogue.value("book").toArray()) {
        const QJsonObject entry = value.toObject();
        books.push_back({.id = entry.value("id").toInteger(),
                         .curriculumId = entry.value("curriculumId").toInteger(),
                         .name = entry.value("name").toString()});
    }
    return books;
}

std::vector<Package> packagesOf(const QJsonObject& catalogue) {
    const QJsonArray entries = catalogue.value("packages").toArray();
    std::vector<Package> packages;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString kind = entry.value("kind").toString();
        // Any kind but "workbook" becomes Textbook here; the test on the text below then drops
        // unknown kinds, so a new kind has to be added in both places.
        Package package{.kind = kind == "workbook" ? Package::Kind::Workbook : Package::Kind::Textbook,
                        .unitId = entry.value("unitId").toInteger(),
                        .bookId = entry.value("bookId").toInteger(),
                        .curriculumId = entry.value("curriculumId").toInteger(),
                        .file = entry.value("file").toString(),
                        .size = entry.value("size").toInteger()};
        if ((kind == "textbook" || kind == "workbook") && Packages::isPlainName(package.file))
            packages.push_back(std::move(package));
        else
            warn(QStringLiteral("catalogue entry skipped: %1").arg(package.file));
    }
    return packages;
}

} // namespace

Packages::Packages(const QString& cataloguePath) {
    const QJsonObject catalogue = readCatalogue(cataloguePath);
    packages_ = packagesOf(catalogue);
    books_ = booksOf(catalogue);
}

std::optional<Book> Packages::book(qint64 id) const {
    const auto found = std::ranges::find(books_, id, &Book::id);
    return found == books_.end() ? std::nullopt : std::optional(*found);
}

std::optional<Package> Packages::textbook(qint64 unitId) const {
    for (const Package& package : packages_)
        if (package.kind == Package::Kind::Textbook && package.unitId == unitId)
            return package;
    return std::nullopt;
}

// An exact book match returns at once; otherwise the first workbook of the unit in catalogue order
// is the fallback. With unit 7 listed for books 1 and 2, bookId 2 gives the second entry and
// bookId 9 the first.
std::optional<Package> Packages::workbook(qint64 unitId, qint64 bookId) const {
    std::optional<Package> found;
    for (const Package& package : packages_) {
        if (package.kind != Package::Kind::Workbook || package.unitId != unitId)
            continue;
        if (package.bookId == bookId)
            return package;
        if (!found)
            found = package;
    }
    return found;
}

bool Packages::isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    // "unit_7.zip" passes; ".hidden" fails on its first character. "a..b" fits the pattern and is
    // stopped only by the last test.
    return name.size() <= 200 && plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

std::optional<QString> Packages::plainFileIn(const QDir& folder, const QString& name) {
    if (!isPlainName(name))
        return std::nullopt;
    // isFile() follows links and is true for a link to a file, hence the separate isSymLink()
    // test.
    const QFileInfo file(folder.filePath(name));
    // A link could lead out of the folder, so only a real file is served.
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    return file.absoluteFilePath();
}

} // namespace oralnest::server
