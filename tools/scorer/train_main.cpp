// Fits the scorer's weights on a labelled corpus folder (labels.tsv and audio/ID.opus).
// oralnest-scorer-train CORPUS WEIGHTS [CACHE]
#include "scorer/fit.h"
#include "scorer/tool_support.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: oralnest-scorer-train CORPUS WEIGHTS [CACHE]\n");
        return 2;
    }
    using namespace oralnest::scoring;
    const auto data = corpusData(args[1], args.value(3));
    if (!data)
        return 1;
    const MarkModel model = fitMarkModel(*data, [](const CorpusRecording&) { return true; });
    if (!model.save(args[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("fitted on %zu recordings\n", data->recordings.size());
    return 0;
}
