/*
 * Starts the server from the command line: it checks the options, opens the port, prints the
 * address and runs the event loop. Exit code 2 means wrong usage, 1 that the server could not
 * start or failed.
 */
#include "local_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace oralnest::server;

namespace {

constexpr const char* DESCRIPTION =
    "The OralNest app's local server: accounts, learning records, school and book choice, unit packages\n"
    "and web pages, kept in an SQLite file in the data folder.\n"
    "\n"
    "It listens on 127.0.0.1 only. The app's protocol names a pupil by member id alone, with no\n"
    "login token, so anyone who can reach the port could read or change any pupil's records: never\n"
    "expose it beyond this machine. Passwords are stored only as Argon2id hashes.";

} // namespace

int main(int argc, char** argv) {
    // Must exist before installedShare is called below, which asks it for the program's folder.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("oralnest-server");

    QCommandLineParser parser;
    parser.setApplicationDescription(DESCRIPTION);
    parser.addHelpOption();
    const QCommandLineOption dataDir("data-dir", "Folder of the server's database (created if missing).",
                                     "DIR");
    const QCommandLineOption port("port", "Port on 127.0.0.1; 0 picks a free one.", "N", "0");
    const QCommandLineOption shareDir("share-dir", "Folder of packages/, pages/, area.csv, catalogue.json.",
                                      "DIR", ServerFolders::installedShare().path());
    parser.addOptions({dataDir, port, shareDir});
    // Ends the program itself on --help or an unknown option.
    parser.process(application);

    bool portOk = false;
    const uint number = parser.value(port).toUInt(&portOk);
    // The range is checked before the cast to quint16, which would turn 70000 into 4464. Text such
    // as "abc" fails in toUInt.
    if (!parser.isSet(dataDir) || !portOk || number > 65535) {
        std::fprintf(stderr, "usage: oralnest-server --data-dir DIR --port N (see --help)\n");
        return 2;
    }
    try {
        LocalServer server({.data = QDir(parser.value(dataDir)), .share = QDir(parser.value(shareDir))});
        if (!server.start(quint16(number))) {
            std::fprintf(stderr, "oralnest-server: cannot listen on 127.0.0.1:%u\n", number);
            return 1;
        }
        std::printf("%s\n", server.address().toString().toUtf8().constData());
        // Into a pipe the output is buffered, so without the flush a program waiting for the
        // address, its only way to learn a port picked with 0, would wait on.
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "oralnest-server: %s\n", fault.what());
        return 1;
    }
}
