/*
 * Wraps the SQLite C interface so that failures surface as Error and rows come back as Row
 * objects. A Connection owns its handle from constructor to destructor; run takes one statement
 * through prepare, bind, step and finalize, copying each value out before moving on, and runScript
 * hands a whole script to SQLite.
 */
#include "records/sqlite.h"

#include <sqlite3.h>

#include <memory>

namespace oralnest::sqlite {
namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementCloser>;

int openFlags(Connection::Mode mode) {
    switch (mode) {
    case Connection::Mode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case Connection::Mode::Create:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // ReadWrite falls through to the return below, without the create flag, so opening a missing
    // file fails instead of making an empty database.
    case Connection::Mode::ReadWrite:
        break;
    }
    return SQLITE_OPEN_READWRITE;
}

// Follows the type of the stored value, not of the declared column. Texts and blobs are copied
// because SQLite's pointers last only until the next step or finalize.
QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

int bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy; `bytes` is gone before the statement is
        // stepped.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

} // namespace

Connection::Connection(const QString& path, Mode mode) : path_(path) {
    const int status =
        sqlite3_open_v2(path.toUtf8().constData(), &db_, openFlags(mode) | SQLITE_OPEN_URI, nullptr);
    if (status != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is copied before
        // the close that would invalidate it, and the close happens here because a throwing
        // constructor runs no destructor.
        const QString message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(status);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(QString("cannot open %1: %2").arg(path, message).toStdString(), status);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
    sqlite3_close(db_);
}

Result Connection::run(const QString& statement, const QVariantList& values) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK)
        fail(statement);
    const StatementHandle prepared(raw);
    // Blank or comment-only text prepares to null, and "SELECT 1; SELECT 2" leaves a tail; both
    // are refused with code 0. The handle already owns the statement, so throwing still finalizes
    // it.
    if (!raw || !QByteArray(tail).trimmed().isEmpty())
        throw Error(QString("not exactly one statement: %1").arg(statement).toStdString());
    // SQLite would treat an unbound parameter as NULL without complaint, so a wrong count is
    // stopped here.
    if (sqlite3_bind_parameter_count(raw) != values.size())
        throw Error(QString("%1 values for %2").arg(values.size()).arg(statement).toStdString());
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        if (bind(raw, i + 1, values[i]) != SQLITE_OK)
            fail(statement);
    }
    Result result;
    const int columns = sqlite3_column_count(raw);
    for (;;) {
        const int status = sqlite3_step(raw);
        if (status == SQLITE_DONE)
            break;
        if (status != SQLITE_ROW)
            fail(statement);
        Row row;
        for (int column = 0; column < columns; ++column)
            row.append(QString::fromUtf8(sqlite3_column_name(raw, column)), columnValue(raw, column));
        result.rows.push_back(std::move(row));
    }
    // Both figures belong to the connection: after a SELECT they still describe an earlier write,
    // so they mean something only after a statement that changes rows.
    result.changes = sqlite3_changes64(db_);
    result.lastInsertId = sqlite3_last_insert_rowid(db_);
    return result;
}

// Statements before the failing one keep their effect unless the script opened a transaction
// itself.
void Connection::runScript(const QString& script) {
    char* message = nullptr;
    if (const int status = sqlite3_exec(db_, script.toUtf8().constData(), nullptr, nullptr, &message);
        status != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString("unknown error");
        sqlite3_free(message);
        throw Error(QString("%1: %2").arg(path_, text).toStdString(), sqlite3_extended_errcode(db_));
    }
}

// Reads the connection's most recent error, so it has to be called before any other SQLite call on
// it.
void Connection::fail(const QString& what) const {
    throw Error(
        QString("%1: %2 in \"%3\"").arg(path_, QString::fromUtf8(sqlite3_errmsg(db_)), what).toStdString(),
        sqlite3_extended_errcode(db_));
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

bool Error::damaged() const {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Inner quotes are doubled, so a"b becomes "a""b" and stays one identifier.
QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

} // namespace oralnest::sqlite
