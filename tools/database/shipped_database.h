#pragma once

#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace oralnest::tools {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The text sources of the shipped database.
struct DatabaseSources {
    QString schema;                                 ///< SQL that creates the tables and indexes
    std::vector<std::pair<QString, QString>> seeds; ///< (table, CSV file whose header names the columns)
    QString catalogue; ///< JSON of the sample course's book, unit and unitQX rows; empty for none
};

/// Builds the database at `target`: written aside and renamed, so that a failed build leaves no half-made
/// file. Throws BuildError for a source that does not fit the app's tables.
void buildShippedDatabase(const DatabaseSources& sources, const QString& target);

} // namespace oralnest::tools
