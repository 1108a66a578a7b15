/*
 * Builds an SQLite database from a schema script, CSV seeds and an optional JSON catalogue. The
 * work happens in a ".part" file beside the target: the schema runs first, checkTables compares
 * the result with the app's table list, and then the rows go in within one transaction. Only a
 * finished file is renamed to the target, so a failed build leaves an earlier target as it was.
 */
#include "database/shipped_database.h"

#include "records/schema.h"
#include "records/sqlite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>

namespace oralnest::tools {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError("cannot read " + path.toStdString());
    return file.readAll();
}

// Checks that the schema made exactly the tables and columns the app reads and writes.
void checkTables(sqlite::Connection& db) {
    for (const TableSchema& table : databaseTables()) {
        // Stays empty when the table does not exist, so a missing table fails the comparison below
        // as well. The order of the columns counts too.
        QStringList columns;
        for (const Row& column : db.run("SELECT name FROM pragma_table_info(?)", {table.name}).rows)
            columns << column.text("name");
        if (columns != table.columns)
            throw BuildError(QString("table %1 has the columns %2, the app expects %3")
                                 .arg(table.name, columns.join(','), table.columns.join(','))
                                 .toStdString());
    }
}

// An insert into one of our tables; every column name must be one of its own.
QString insertInto(const TableSchema& table, const QStringList& columns) {
    // SQL cannot bind names as parameters, so they are checked against the table and quoted, while
    // the values become "?" marks. Columns left out get the schema's defaults.
    QStringList names, marks;
    for (const QString& column : columns) {
        if (!table.columns.contains(column))
            throw BuildError(QString("table %1 has no column %2").arg(table.name, column).toStdString());
        names << sqlite::quoted(column);
        marks << "?";
    }
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(sqlite::quoted(table.name), names.join(", "), marks.join(", "));
}

const TableSchema& tableNamed(const QString& name) {
    const TableSchema* table = findTable(name);
    if (!table)
        throw BuildError("no table " + name.toStdString());
    return *table;
}

void insertCsv(sqlite::Connection& db, const QString& tableName, const QString& path) {
    const TableSchema& table = tableNamed(tableName);
    const QStringList lines = QString::fromUtf8(readAll(path)).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        throw BuildError(path.toStdString() + " has no header");
    // The first line names the columns, in an order of its own choosing, and the fields of the
    // later rows follow that order.
    const QStringList columns = lines.front().trimmed().split(',');
    const QString statement = insertInto(table, columns);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(',');
        // Fields are split at each comma with no quoting rules, so a row with a quote mark is
        // refused rather than cut in the wrong place. Empty fields count: "7,,x" has three.
        if (fields.size() != columns.size() || lines[i].contains('"'))
            throw BuildError(QString("%1:%2: expected %3 plain fields")
                                 .arg(path)
                                 .arg(i + 1)
                                 .arg(columns.size())
                                 .toStdString());
        db.run(statement, QVariantList(fields.begin(), fields.end()));
    }
}

QVariant jsonValue(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        // JSON has a single number type, so whole values are turned back into integers: 3.0 is
        // stored as 3, while 2.5 stays a floating-point number.
        return number == double(qint64(number)) ? QVariant(qint64(number)) : QVariant(number);
    }
    // Truth values become the integers 1 and 0, as SQLite has no type of its own for them.
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString())
        return value.toString();
    if (value.isNull())
        return {};
    throw BuildError("a catalogue value is neither a number nor a text");
}

void insertCatalogue(sqlite::Connection& db, const QString& path) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(readAll(path), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw BuildError(path.toStdString() + ": " + error.errorString().toStdString());
    // The app's table list sets the order of insertion, not the JSON. A table that the JSON leaves
    // out gets no rows.
    for (const QString& name : catalogueTables()) {
        const TableSchema& table = tableNamed(name);
        for (const QJsonValue& entry : document.object().value(name).toArray()) {
            const QJsonObject row = entry.toObject();
            QVariantList values;
            for (const QString& column : row.keys())
                values << jsonValue(row.value(column));
            // The statement is made anew for each row because rows may have different keys. Names
            // and values both follow row.keys(), which keeps them matched.
            db.run(insertInto(table, row.keys()), values);
        }
    }
}

} // namespace

void buildShippedDatabase(const DatabaseSources& sources, const QString& target) {
    const QString part = target + ".part";
    // Clears what an interrupted build may have left, so that the schema runs on an empty
    // database.
    QFile::remove(part);
    try {
        {
            sqlite::Connection db(part, sqlite::Connection::Mode::Create);
            db.runScript(QString::fromUtf8(readAll(sources.schema)));
            checkTables(db);
            // One transaction for all rows spares SQLite a commit, with its disk write, after each
            // insert.
            db.run("BEGIN");
            for (const auto& [table, csv] : sources.seeds)
                insertCsv(db, table, csv);
            if (!sources.catalogue.isEmpty())
                insertCatalogue(db, sources.catalogue);
            db.run("COMMIT");
        }
        // Runs after the inner block, so the connection object is already destroyed. Both names
        // lie in the same folder, so the rename replaces an existing target in one step.
        std::filesystem::rename(part.toStdString(), target.toStdString());
    } catch (const sqlite::Error& error) {
        QFile::remove(part);
        // Callers thus see a BuildError for SQLite faults; other exceptions pass through unchanged
        // once the partial file is gone.
        throw BuildError(error.what());
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

} // namespace oralnest::tools
