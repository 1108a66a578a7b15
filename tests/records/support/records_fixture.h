#pragma once

#include "records/row.h"

#include <QDir>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace oralnest::test {

/// Each test starts on a first run: an application folder with a shipped database (the app's tables, the
/// area tree and the given catalogue) and the feedback sounds, an empty storage folder, and fresh state
/// records. Then DataManager::init() has run.
class RecordsTest : public testing::Test {
protected:
    void SetUp() override;

    /// Rebuilds the shipped database with these book, unit and unitQX rows.
    static void shipCatalogue(const QJsonObject& catalogue);
    /// Inserts rows into a table of the live database.
    static void insertRows(const QString& table, const std::vector<QVariantMap>& rows);
    /// Every row of a table of the live database, in its stored order.
    static Rows tableRows(const QString& table);
};

/// Builds a database from the app's schema at `path` with the given catalogue, without the area tree.
void buildDatabase(const QString& path, const QJsonObject& catalogue = {});

} // namespace oralnest::test
