// One target as a libFuzzer program: the same checks, with libFuzzer's own mutations and coverage.
#include "platform/system/folders.h"
#include "records/support/records_fixture.h"
#include "support/environment.h"
#include "target.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Starts as the app's first run, in a scratch folder of the process's own, as the tests do.
class FirstRun : public oralnest::test::RecordsTest {
public:
    void TestBody() override {}
    void start() { SetUp(); }
};

// Writes the target's seed inputs as files into the folder ORALNEST_FUZZ_WRITE_SEEDS names, to start a
// corpus from.
void writeSeeds(const QString& folder) {
    const QByteArrayList seeds = oralnest::fuzz::ORALNEST_FUZZ_TARGET().seeds();
    QDir().mkpath(folder);
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        QFile file(QDir(folder).filePath(QString("seed-%1").arg(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    using namespace oralnest;
    Folders::setDataDir(test::scratchDir().filePath("data"));
    Folders::storage().mkpath(".");
    Folders::documents().mkpath(".");
    static FirstRun firstRun;
    firstRun.start();
    if (const QString seeds = qEnvironmentVariable("ORALNEST_FUZZ_WRITE_SEEDS"); !seeds.isEmpty()) {
        writeSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const oralnest::fuzz::Target& target = oralnest::fuzz::ORALNEST_FUZZ_TARGET();
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.size() > target.maxSize)
        return -1;
    if (const oralnest::fuzz::Breach breach = target.run(input)) {
        std::fprintf(stderr, "%s: %s\n", target.name, qPrintable(*breach));
        std::abort();
    }
    return 0;
}
