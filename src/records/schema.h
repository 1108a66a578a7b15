#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace oralnest {

/// A table of the database and its columns, in the order used throughout. Statements take table and column
/// names only from here or from the record models, never from a row that came from outside.
struct TableSchema {
    QString name;
    QStringList columns;
};

/// The fifteen tables of the database.
const std::vector<TableSchema>& databaseTables();
/// The table of that name, or null when the database has none.
const TableSchema* findTable(const QString& name);

/// The catalogue tables that every start after the first replaces with the shipped rows, in that order.
const QStringList& catalogueTables();

/// An index of the database: its name, table and columns.
struct TableIndex {
    QString name;
    QString table;
    QStringList columns;
};

/// The indexes on the columns by which rows are found.
const std::vector<TableIndex>& databaseIndexes();

} // namespace oralnest
