#pragma once

#include "database.h"

#include <QDir>

namespace oralnest::server {

/// The server's SQLite file in its data folder, with its schema and the seeded classes.
class Store {
public:
    explicit Store(const QDir& dataDir);

    Database& database() { return database_; }

    static constexpr const char* FILE_NAME = "oralnest-server.db";

private:
    Database database_;
};

} // namespace oralnest::server
