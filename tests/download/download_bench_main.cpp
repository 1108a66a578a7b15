// Unpacking a unit package against the unzip command, on the same package of the size that units have.
#include "download/package_unpack.h"
#include "support/environment.h"
#include "zip_maker.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using namespace oralnest;

/// A unit as the server sends it: a map, lesson files, recordings and pictures, about 4 MB.
const QString& package() {
    static const QString path = [] {
        std::vector<test::ZipEntry> entries{
            {"map.xml", QByteArray("<map>") + QByteArray(2000, 'm') + "</map>"}};
        QRandomGenerator random(7);
        for (int lesson = 1; lesson <= 20; ++lesson) {
            QByteArray text;
            for (int sentence = 0; sentence < 40; ++sentence)
                text += "<item id='" + QByteArray::number(sentence) + "' display='Hello, how are you?'/>";
            entries.push_back({QString("%1.xml").arg(lesson), "<data>" + text + "</data>"});
        }
        for (int sound = 0; sound < 40; ++sound) {
            QByteArray noise(80'000, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            entries.push_back({QString("audio/%1.mp3").arg(sound), noise});
        }
        return test::writeFile(test::scratchDir().filePath("bench/unit.zip"), test::makeZip(entries));
    }();
    return path;
}

QString freshTarget() {
    const QString target = test::scratchDir().filePath("bench/out/curriculum_1_book_2_unit_3");
    QDir(target).removeRecursively();
    QDir().mkpath(QFileInfo(target).path());
    return target;
}

void unpackWithOurs(benchmark::State& state) {
    for (auto _ : state) {
        const QString target = freshTarget();
        if (!unpackPackage(package(), target, qint64(1) << 40).isEmpty())
            state.SkipWithError("unpacking failed");
    }
}

void unpackWithTheCommand(benchmark::State& state) {
    for (auto _ : state) {
        const QString target = freshTarget();
        if (QProcess::execute("unzip", {"-q", "-o", package(), "-d", target}) != 0)
            state.SkipWithError("unzip failed");
    }
}

BENCHMARK(unpackWithOurs)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(unpackWithTheCommand)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    package();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
