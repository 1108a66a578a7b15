/*
 * Gives the record tests a first-run setting: an application folder with a built database and
 * sound files, an empty storage folder, a virtual clock and reset state. SetUp builds the
 * application folder once per process and renews the rest for each test, with DataManager::init()
 * last. A test that ships its own catalogue changes the shared folder, so it leaves a flag that
 * makes the next SetUp rebuild the database.
 */
#include "records/support/records_fixture.h"

#include "base/clock.h"
#include "database/shipped_database.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "support/environment.h"

#include <QJsonDocument>

namespace oralnest::test {
namespace {

const QString SOURCES = QStringLiteral(ORALNEST_DATABASE_SOURCES);
// True while the shared application folder holds a test's own catalogue instead of the plain
// database.
bool catalogueShipped = false;

QDir applicationFolder() {
    return QDir(scratchDir().filePath("app"));
}

void build(const QString& path, const QJsonObject& catalogue, bool withAreas) {
    tools::DatabaseSources sources{.schema = SOURCES + "/schema.sql"};
    if (withAreas)
        sources.seeds.emplace_back("area", SOURCES + "/area.csv");
    if (!catalogue.isEmpty())
        sources.catalogue =
            writeFile(scratchDir().filePath("catalogue.json"), QJsonDocument(catalogue).toJson());
    // The old database is removed first, so the build starts without a file at that path.
    QFile::remove(path);
    tools::buildShippedDatabase(sources, path);
}

void resetState() {
    StateManager::studentId = -1;
    StateManager::bestScore = -1;
    StateManager::currentScore = -1;
    StateManager::syncTime = 0;
    StateManager::cleanPracticeState();
    SyncFlags::syncState = false;
    SyncFlags::isSynchronize = false;
}

} // namespace

void buildDatabase(const QString& path, const QJsonObject& catalogue) {
    build(path, catalogue, false);
}

void RecordsTest::SetUp() {
    // A static initialiser runs once, so the tests that follow in the same process reuse the
    // folder and skip the costly build.
    static const bool shipped = [] {
        applicationFolder().mkpath("assets");
        for (const QString& sound : DataManager::FEEDBACK_SOUNDS)
            writeFile(applicationFolder().filePath("assets/" + sound), "ID3 " + sound.toUtf8());
        build(applicationFolder().filePath(DataManager::DB), {}, true);
        return true;
    }();
    (void)shipped;
    if (catalogueShipped) {
        build(applicationFolder().filePath(DataManager::DB), {}, true);
        catalogueShipped = false;
    }
    Folders::setApplicationDir(applicationFolder().path());
    QDir(Folders::storage()).removeRecursively();
    Folders::storage().mkpath(".");
    KeyValueStore::reset();
    // Fixes today as 2 March 2026, which the day windows and timestamps in the tests count on.
    Clock::useVirtualTime(QDateTime({2026, 3, 2}, {10, 0}));
    resetState();
    DataManager::init();
}

void RecordsTest::shipCatalogue(const QJsonObject& catalogue) {
    build(applicationFolder().filePath(DataManager::DB), catalogue, true);
    catalogueShipped = true;
}

void RecordsTest::insertRows(const QString& table, const std::vector<QVariantMap>& rows) {
    for (const QVariantMap& row : rows)
        DataManager::execute(DataManager::getInsertSqlByTable(Row::fromObject(row), table));
}

Rows RecordsTest::tableRows(const QString& table) {
    return DataManager::execute("SELECT * FROM " + table + " ORDER BY rowid").rows;
}

} // namespace oralnest::test
