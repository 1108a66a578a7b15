/*
 * Runs the app's SQL on one SQLite file in the storage folder. At start, init copies the shipped
 * database if there is none, or else checks the stored one, adds later columns and replaces its
 * catalogue tables. After that execute opens a connection for each statement, unless a Transaction
 * is open on the same thread, whose connection then serves. Failed statements reach the caller of
 * execute as ActionError, after a log line. The older database files are read separately,
 * read-only, and fail with OldDatabaseError.
 */
#include "records/data_manager.h"

#include "base/action.h"
#include "base/log.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "records/file_copy.h"
#include "records/schema.h"

#include <exception>
#include <memory>

namespace oralnest {
namespace {

const QString SETTINGS = QStringLiteral("oralnest");
const QString SHOW_ICON = QStringLiteral("isShowIcon");

// The connection that the statements of a running Transaction share, on the thread that runs it.
struct SharedConnection {
    // Set while a Transaction is open on this thread; execute takes it as the sign to join that
    // transaction.
    std::unique_ptr<sqlite::Connection> connection;
    // How many Transactions are open on this thread, one inside the other.
    int depth = 0;
    // Set when a statement or a commit fails, and cleared only when a new outermost transaction
    // starts. A failure at an inner level therefore stops the outer commits too.
    bool failed = false;
};

SharedConnection& shared() {
    // Another thread sees its own empty state, so its statements run on their own connections,
    // outside this thread's transaction.
    thread_local SharedConnection instance;
    return instance;
}

[[noreturn]] void reportFailure(const sqlite::Error& error) {
    // Only the statement's text and SQLite's message: bound values never reach the log.
    warn(QString("database: %1").arg(QString::fromUtf8(error.what())));
    throw ActionError(DataManager::FAILURE_MESSAGE.toStdString());
}

QString livePath() {
    return DataManager::storeDir().filePath(DataManager::DB);
}

void makeContentFolders() {
    // This platform has no backup exclusion to set on the folders.
    for (const char* name : {"resource", "record", "practice"})
        DataManager::storeDir().mkpath(name);
}

/// Adds a column that files of earlier versions lack.
void addColumn(sqlite::Connection& db, const QString& table, const QString& column, const QString& type) {
    // SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a column that is there; looking first
    // lets the upgrade run at each start.
    for (const Row& existing : db.run("PRAGMA table_info(" + sqlite::quoted(table) + ")").rows) {
        if (existing.text("name") == column)
            return;
    }
    db.run(
        QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(sqlite::quoted(table), sqlite::quoted(column), type));
}

/// A column that files of earlier versions lack, and that the upgrade adds.
struct LaterColumn {
    const char* table;
    const char* name;
    const char* type;
};

// The log rows of an earlier version stay without the device's mark, and so are judged by their times as that
// version judged them, until this version writes them.
constexpr LaterColumn LATER_COLUMNS[] = {
    {"student", "isSync", "BOOLEAN(1) DEFAULT 0"},
    {"course_log", "unsent", "INTEGER"},
    {"course_log_day", "unsent", "INTEGER"},
    {"sentence_log", "unsent", "INTEGER"},
    {"unit_log", "unsent", "INTEGER"},
};

bool isLaterColumn(const QString& table, const QString& column) {
    return std::ranges::any_of(LATER_COLUMNS, [&](const LaterColumn& later) {
        return table == later.table && column == later.name;
    });
}

void addLaterColumns(sqlite::Connection& db) {
    for (const LaterColumn& later : LATER_COLUMNS)
        addColumn(db, later.table, later.name, later.type);
}

// Replaces the catalogue tables with the shipped ones in one transaction, so that an interrupted start
// leaves the old catalogue, never half of the new one.
void refreshCatalogue(sqlite::Connection& db) {
    // Full encoding keeps a "?", "#" or "%" in the folder's name from being read as part of the
    // URI's own syntax. The shipped file is attached read-only.
    const QString shipped =
        QUrl::fromLocalFile(DataManager::appDir().filePath(DataManager::DB)).toString(QUrl::FullyEncoded) +
        "?mode=ro";
    db.run("ATTACH DATABASE ? AS shipped", {shipped});
    try {
        // IMMEDIATE takes the write lock now, so a competing writer shows up before any table is
        // dropped.
        db.run("BEGIN IMMEDIATE");
        for (const QString& table : catalogueTables()) {
            const QString name = sqlite::quoted(table);
            db.run("DROP TABLE IF EXISTS main." + name);
            // CREATE TABLE AS copies column names and rows but no keys, constraints or indexes,
            // and the DROP took the old indexes along; hence the loop that builds them again.
            db.run("CREATE TABLE main." + name + " AS SELECT * FROM shipped." + name);
            for (const TableIndex& index : databaseIndexes()) {
                if (index.table != table)
                    continue;
                QStringList columns;
                for (const QString& column : index.columns)
                    columns << sqlite::quoted(column);
                db.run(QString("CREATE INDEX IF NOT EXISTS main.%1 ON %2(%3)")
                           .arg(sqlite::quoted(index.name), name, columns.join(", ")));
            }
        }
        db.run("COMMIT");
    } catch (const sqlite::Error&) {
        // SQLite ends the transaction itself on some errors, and BEGIN may be what failed. A
        // ROLLBACK with none open would throw and hide the first error.
        if (db.inTransaction())
            db.run("ROLLBACK");
        throw;
    }
    // Detached only after COMMIT, since SQLite refuses while the transaction still uses the file.
    // After a failure the attachment ends with the connection.
    db.run("DETACH DATABASE shipped");
}

// A stored database that we cannot read as ours. SQLite's own damage reports arrive as sqlite::Error.
struct NotOurs {
    QString why;
};

// SQLite finds every page whole, and every table and column that the pupil's data lives in is there. The
// catalogue tables are left out, as the refresh makes them anew, and so are the columns that the upgrade
// adds.
void checkWhole(sqlite::Connection& db) {
    // A sound file gives a single row saying "ok"; otherwise the rows describe the problems found.
    const Rows check = db.run("PRAGMA quick_check").rows;
    if (check.size() != 1 || check.front().text("quick_check") != "ok")
        throw NotOurs{"its pages are not whole"};
    for (const TableSchema& table : databaseTables()) {
        if (catalogueTables().contains(table.name))
            continue;
        QStringList present;
        for (const Row& column : db.run("SELECT name FROM pragma_table_info(?)", {table.name}).rows)
            present << column.text("name");
        for (const QString& column : table.columns) {
            if (!isLaterColumn(table.name, column) && !present.contains(column))
                throw NotOurs{QString("%1.%2 is missing").arg(table.name, column)};
        }
    }
}

DataManager::Start prepareDatabase() {
    const QString shipped = DataManager::appDir().filePath(DataManager::DB);
    try {
        // A first start ends with the copy: it already holds the shipped catalogue, so neither
        // check nor refresh runs.
        if (!QFileInfo::exists(livePath())) {
            copyAside(shipped, livePath());
            return {};
        }
        QString why;
        try {
            // The connection lives inside the inner try, so it is closed before the file is set
            // aside below.
            sqlite::Connection db(livePath(), sqlite::Connection::Mode::ReadWrite);
            // Checked before anything is written, so that a file which is not ours is kept as it
            // was found.
            checkWhole(db);
            addLaterColumns(db);
            refreshCatalogue(db);
            return {};
        } catch (const sqlite::Error& error) {
            // Other errors, such as a locked file, say nothing against the data: they go to the
            // outer handler and the database stays in place.
            if (!error.damaged())
                throw;
            why = QString::fromUtf8(error.what());
        } catch (const NotOurs& notOurs) {
            why = notOurs.why;
        }
        // The pupil's records on the server come back at the next login and synchronisation; what was only
        // here stays in the kept file.
        const QString kept = keepAside(livePath(), DataManager::DAMAGED);
        warn(QString("database: cannot be read (%1), kept as %2").arg(why, kept));
        copyAside(shipped, livePath());
        return {kept};
    } catch (const sqlite::Error& error) {
        reportFailure(error);
    } catch (const FileCopyError& error) {
        warn(QString("database: %1").arg(QString::fromUtf8(error.what())));
        throw ActionError(DataManager::FAILURE_MESSAGE.toStdString());
    }
}

void copyFeedbackSounds() {
    const QDir shipped(DataManager::appDir().filePath("assets"));
    const QDir stored(DataManager::storeDir().filePath("assets"));
    stored.mkpath(".");
    for (const QString& sound : DataManager::FEEDBACK_SOUNDS) {
        if (stored.exists(sound))
            continue;
        try {
            copyAside(shipped.filePath(sound), stored.filePath(sound));
        } catch (const FileCopyError& error) {
            // A sound that cannot be copied costs only a log line, and the loop goes on with the
            // next; being absent, it is tried again at the next start.
            warn(QString("feedback sound: %1").arg(QString::fromUtf8(error.what())));
        }
    }
}

sqlite::Result run(sqlite::Connection& db, const QString& statement, const QVariantList& values) {
    try {
        return db.run(statement, values);
    } catch (const sqlite::Error& error) {
        // Remembered on the shared state, because a caller may catch the ActionError and go on to
        // commit, which must then refuse.
        if (&db == shared().connection.get())
            shared().failed = true;
        reportFailure(error);
    }
}

} // namespace

DataManager::Start DataManager::init() {
    storeDir().mkpath(".");
    makeContentFolders();
    // A database failure is held back until the icon setting and the sounds are in place, then
    // rethrown to the caller.
    std::exception_ptr failure;
    Start start;
    try {
        start = prepareDatabase();
    } catch (const ActionError&) {
        failure = std::current_exception();
    }
    // Called for its side effect: on a first start it stores the default.
    getIsShowIcon();
    copyFeedbackSounds();
    if (failure)
        std::rethrow_exception(failure);
    return start;
}

sqlite::Result DataManager::execute(const QString& statement, const QVariantList& values) {
    if (shared().connection)
        return run(*shared().connection, statement, values);
    try {
        sqlite::Connection db(livePath(), sqlite::Connection::Mode::ReadWrite);
        // A failing statement leaves run as ActionError, which the handler below does not match;
        // that handler is for a connection that cannot be opened.
        return run(db, statement, values);
    } catch (const sqlite::Error& error) {
        reportFailure(error);
    }
}

std::optional<sqlite::Result> DataManager::executeOld(const QString& statement, const QVariantList& values) {
    // The first file present, in the order of OLD_DBS, gives the answer, even an empty one; later
    // files are not consulted.
    for (const QString& name : OLD_DBS) {
        const QString path = storeDir().filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        try {
            sqlite::Connection db(path, sqlite::Connection::Mode::ReadOnly);
            return db.run(statement, values);
        } catch (const sqlite::Error& error) {
            warn(QString("older database: %1").arg(QString::fromUtf8(error.what())));
            throw OldDatabaseError(FAILURE_MESSAGE.toStdString());
        }
    }
    return std::nullopt;
}

void DataManager::clearOld() {
    for (const QString& name : OLD_DBS)
        storeDir().remove(name);
}

// Sets aside one file a call: the first one present, which is the one that executeOld reads.
// Nothing comes back when there is none.
std::optional<QString> DataManager::keepOldAside() {
    for (const QString& name : OLD_DBS) {
        const QString path = storeDir().filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        try {
            const QString kept = keepAside(path, DAMAGED);
            warn(QString("older database: cannot be read, kept as %1").arg(kept));
            return kept;
        } catch (const FileCopyError& error) {
            warn(QString("older database: %1").arg(QString::fromUtf8(error.what())));
            throw ActionError(FAILURE_MESSAGE.toStdString());
        }
    }
    return std::nullopt;
}

// Leaves out the fields that count as unset: null, invalid, and the integer -1. A row with id 5,
// score -1 and a null name becomes id 5 alone, while the text "-1" or the floating-point -1.0 is
// kept.
Row DataManager::setFields(const Row& row) {
    Row set;
    for (const auto& [name, value] : row.columns()) {
        if (!value.isValid() || value.isNull())
            continue;
        const bool number = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong;
        if (number && value.toLongLong() == -1)
            continue;
        set.append(name, value);
    }
    return set;
}

SqlStatement DataManager::insertStatement(const QString& table, const Row& fields) {
    // SQL allows no empty column list, so a row without fields needs this form.
    if (fields.columns().empty())
        return {"INSERT INTO " + sqlite::quoted(table) + " DEFAULT VALUES", {}};
    QStringList columns, marks;
    QVariantList values;
    for (const auto& [name, value] : fields.columns()) {
        columns << sqlite::quoted(name);
        marks << "?";
        values << value;
    }
    return {QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(sqlite::quoted(table), columns.join(", "), marks.join(", ")),
            values};
}

// The marks and the values keep the same order. The statement has no WHERE and would change each
// row of the table as it stands; a condition added to it needs its values after these. Without
// fields the result is an empty statement.
SqlStatement DataManager::updateStatement(const QString& table, const Row& fields) {
    if (fields.columns().empty())
        return {};
    QStringList assignments;
    QVariantList values;
    for (const auto& [name, value] : fields.columns()) {
        assignments << sqlite::quoted(name) + " = ?";
        values << value;
    }
    return {QString("UPDATE %1 SET %2").arg(sqlite::quoted(table), assignments.join(", ")), values};
}

SqlStatement DataManager::getInsertSqlByTable(const Row& row, const QString& table) {
    const TableSchema* schema = findTable(table);
    // A wrong table name is a programming error, so it is not reported as an ActionError.
    if (!schema)
        throw std::logic_error("no table " + table.toStdString());
    // Goes by the schema, so that fields which are no columns of the table are dropped and the
    // rest follow the schema's order.
    Row known;
    for (const QString& column : schema->columns) {
        if (row.has(column))
            known.append(column, row.value(column));
    }
    return insertStatement(schema->name, setFields(known));
}

QDir DataManager::storeDir() {
    return Folders::storage();
}

QDir DataManager::appDir() {
    return Folders::application();
}

QDir DataManager::getResourceDir() {
    return QDir(storeDir().filePath("resource"));
}

QDir DataManager::getResourcePractice() {
    return QDir(storeDir().filePath("practice"));
}

QDir DataManager::getResourceRecord() {
    return QDir(storeDir().filePath("record"));
}

bool DataManager::getIsShowIcon() {
    KeyValueStore& store = KeyValueStore::named(SETTINGS);
    const QVariant value = store.value(SHOW_ICON);
    if (value.isValid())
        return value.toBool();
    // The first read writes the default, so this getter can throw ActionError when the settings
    // cannot be saved.
    store.setValue(SHOW_ICON, true);
    return true;
}

void DataManager::setIsShowIcon(bool value) {
    KeyValueStore::named(SETTINGS).setValue(SHOW_ICON, value);
}

DataManager::Transaction::Transaction() {
    SharedConnection& state = shared();
    try {
        // The outermost level opens the connection and a real transaction; inner ones are
        // savepoints named after the depth before them. The second level has depth_ 2 and uses
        // level1, which is why the other methods subtract one.
        if (state.depth == 0) {
            state.connection =
                std::make_unique<sqlite::Connection>(livePath(), sqlite::Connection::Mode::ReadWrite);
            state.failed = false;
            state.connection->run("BEGIN IMMEDIATE");
        } else {
            state.connection->run(QString("SAVEPOINT level%1").arg(state.depth));
        }
    } catch (const sqlite::Error& error) {
        // No destructor runs after a constructor that throws, so a connection whose BEGIN failed
        // is dropped here; otherwise execute would take it for a running transaction. The depth
        // has not been raised yet.
        if (state.depth == 0)
            state.connection.reset();
        reportFailure(error);
    }
    depth_ = ++state.depth;
}

DataManager::Transaction::~Transaction() {
    if (done_)
        return;
    SharedConnection& state = shared();
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow.
        if (depth_ == 1)
            state.connection->run("ROLLBACK");
        else
            state.connection->runScript(QString("ROLLBACK TO level%1; RELEASE level%1").arg(depth_ - 1));
    } catch (const sqlite::Error& error) {
        // Only logged, as an exception must not leave a destructor. At the outermost level,
        // closing the connection drops whatever is still uncommitted.
        warn(QString("database: %1").arg(QString::fromUtf8(error.what())));
    }
    if (depth_ == 1)
        state.connection.reset();
    // Restored from this object's own level, so transactions must end innermost first, as nested
    // scopes do.
    state.depth = depth_ - 1;
}

void DataManager::Transaction::commit() {
    SharedConnection& state = shared();
    if (done_)
        return;
    if (state.failed)
        throw ActionError(FAILURE_MESSAGE.toStdString()); // the destructor rolls back
    try {
        // Releasing a savepoint only hands its changes to the level around it; nothing is
        // permanent until the outermost COMMIT.
        if (depth_ == 1)
            state.connection->run("COMMIT");
        else
            state.connection->run(QString("RELEASE level%1").arg(depth_ - 1));
    } catch (const sqlite::Error& error) {
        // done_ stays false, so the destructor still rolls this level back, and the mark makes the
        // outer levels refuse to commit.
        state.failed = true;
        reportFailure(error);
    }
    done_ = true;
    if (depth_ == 1)
        state.connection.reset();
    state.depth = depth_ - 1;
}

} // namespace oralnest
