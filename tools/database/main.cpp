// Builds the shipped database from its text sources:
//   make_database TARGET SCHEMA [--seed TABLE=CSV]... [--catalogue JSON]

#include "database/shipped_database.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

using namespace oralnest::tools;

// Exit status 2 means wrong arguments, found before anything is built; 1 means that the build
// itself failed.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2) {
        std::cerr << "usage: make_database TARGET SCHEMA [--seed TABLE=CSV]... [--catalogue JSON]\n";
        return 2;
    }
    DatabaseSources sources{.schema = arguments[1]};
    // Options come in pairs of name and value, after the target and the schema.
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--catalogue") {
            sources.catalogue = arguments[i + 1];
        } else if (arguments[i] == "--seed" && arguments[i + 1].contains('=')) {
            const qsizetype equals = arguments[i + 1].indexOf('=');
            // Only the first "=" splits, so "words=data/a=b.csv" means table "words" and file
            // "data/a=b.csv". Seeds are inserted in the order given here.
            sources.seeds.emplace_back(arguments[i + 1].left(equals), arguments[i + 1].mid(equals + 1));
        } else {
            std::cerr << "make_database: unknown argument " << arguments[i].toStdString() << "\n";
            return 2;
        }
    }
    try {
        buildShippedDatabase(sources, arguments[0]);
    } catch (const std::exception& error) {
        std::cerr << "make_database: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
