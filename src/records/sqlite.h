#pragma once

#include "records/row.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace oralnest::sqlite {

/// What SQLite reported about a statement that failed.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}

    /// SQLite's extended result code; 0 when the failure was found by our own checks.
    int code() const { return code_; }
    /// Whether SQLite found the file not to be a database, or its pages not whole.
    bool damaged() const;

private:
    int code_;
};

/// What one statement gave back.
struct Result {
    Rows rows;
    qint64 changes = 0;
    qint64 lastInsertId = 0;
};

/// One open database file; closed with the object.
class Connection {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    Connection(const QString& path, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs one statement with its values bound in order. Values: invalid or null QVariant (NULL), integers,
    /// floating point numbers, booleans (as 0 or 1), texts, byte arrays.
    Result run(const QString& statement, const QVariantList& values = {});
    /// Runs a script of statements that come from our own sources, without values.
    void runScript(const QString& script);

    /// Whether a BEGIN is open on this connection.
    bool inTransaction() const;

private:
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* db_ = nullptr;
    QString path_;
};

/// Wraps an identifier (a table or column name from our own code) in double quotes.
QString quoted(const QString& identifier);

} // namespace oralnest::sqlite
