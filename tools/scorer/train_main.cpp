// Fits the scorer's weights on a labelled corpus folder (labels.tsv and audio/ID.opus): writes WEIGHTS.txt
// (phone norms and word networks) and WEIGHTS.frames (the frame network). WORK keeps intermediate results.
// oralnest-scorer-train CORPUS WEIGHTS [WORK]
#include "scorer/fit.h"
#include "scorer/frame_training.h"
#include "scorer/tool_support.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: oralnest-scorer-train CORPUS WEIGHTS [WORK]\n");
        return 2;
    }
    using namespace oralnest::scoring;
    Preparation preparation(args[1], args.value(3));
    if (!preparation.run())
        return 1;
    const auto all = [](const CorpusRecording&) { return true; };
    const MarkModel model = fitMarkModel(preparation.second(), all);
    const FrameNetwork network = preparation.fitNetwork(all, 99);
    if (!model.save(args[2] + ".txt") || !network.save(args[2] + ".frames")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("fitted on %zu recordings\n", preparation.second().recordings.size());
    return 0;
}
