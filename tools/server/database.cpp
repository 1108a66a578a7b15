/*
 * Wraps one SQLite connection and turns its error codes into `DatabaseError`. Statements with
 * values go through `prepare`, which binds them, and `query`, which steps to the end; `first` and
 * `run` build on `query`, while `script` hands its text to `sqlite3_exec`. The change count and
 * the last insert id are state of the connection, so they must be read before another statement
 * alters them.
 */
#include "database.h"

#include <sqlite3.h>

namespace oralnest::server {
namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

void bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        // `text` ends with this block, so SQLITE_TRANSIENT makes SQLite take its own copy before
        // the statement is stepped.
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    // An invalid variant, which `bind` would store as NULL again.
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }
}

} // namespace

Database::Database(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        fail("open");
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(handle_, 5000);
    // SQLite keeps this setting per connection, not in the file, so it is set at each open.
    run("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close_v2(handle_);
}

void Database::fail(const QString& what) {
    throw DatabaseError(what.toStdString() + ": " + (handle_ ? sqlite3_errmsg(handle_) : "no memory"));
}

sqlite3_stmt* Database::prepare(const QString& sql, const QVariantList& values) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in `sql` is compiled; with no tail pointer, text after it is
    // ignored.
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail(sql);
    // SQLite counts parameters from 1, whereas result columns count from 0.
    int index = 1;
    for (const QVariant& value : values)
        bind(statement, index++, value);
    return statement;
}

std::vector<Row> Database::query(const QString& sql, const QVariantList& values) {
    // Owned from here on, so the statement is finalized on return and also when `fail` throws.
    const Statement statement(prepare(sql, values));
    std::vector<Row> rows;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            return rows;
        if (step != SQLITE_ROW)
            fail(sql);
        // Keyed by column name: of two result columns with the same name the later one wins, so a
        // join has to alias them.
        Row row;
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i)
            row.insert(QString::fromUtf8(sqlite3_column_name(statement.get(), i)),
                       column(statement.get(), i));
        rows.push_back(std::move(row));
    }
}

std::optional<Row> Database::first(const QString& sql, const QVariantList& values) {
    // Reads the whole result before taking its front; a LIMIT in the SQL saves that work.
    auto rows = query(sql, values);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

int Database::run(const QString& sql, const QVariantList& values) {
    query(sql, values);
    return sqlite3_changes(handle_);
}

void Database::script(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because the message belongs to SQLite and is freed before the throw.
        const std::string text = message ? message : "script failed";
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(handle_);
}

void Database::transaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before `work`
    // starts. SQLite does not nest BEGIN, so `work` must not call `transaction` itself.
    run("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        run("ROLLBACK");
        throw;
    }
    run("COMMIT");
}

} // namespace oralnest::server
