#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oralnest::server {

/// A statement that SQLite refused, or a file it could not open.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One row read, by column name.
using Row = QVariantMap;

/// The server's one connection to its SQLite file. Every value is bound as a parameter.
class Database {
public:
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement and returns the rows it read.
    std::vector<Row> query(const QString& sql, const QVariantList& values = {});
    /// The first row, or an empty one when nothing matched.
    std::optional<Row> first(const QString& sql, const QVariantList& values = {});
    /// Runs one statement and returns the number of rows it changed.
    int run(const QString& sql, const QVariantList& values = {});
    qint64 lastInsertId() const;
    /// Runs several statements without values, such as the schema.
    void script(const char* sql);

    /// Runs `work` in one transaction, which is rolled back when it throws.
    void transaction(const std::function<void()>& work);

private:
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& values);
    [[noreturn]] void fail(const QString& what);

    sqlite3* handle_ = nullptr;
};

} // namespace oralnest::server
