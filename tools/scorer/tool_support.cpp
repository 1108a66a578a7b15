/*
 * Prepares the corpus for fitting in two passes, so that no recording is analysed by a network
 * that was trained on its speaker. The first pass keeps the frames, one network per speaker fold
 * is trained on them, and the second pass analyses each recording with its own fold's network.
 * Results go through an optional work folder, and `run` must succeed before `fitNetwork` or the
 * accessors are used.
 */
#include "scorer/tool_support.h"

#include "scorer/frame_training.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace oralnest::scoring {

// Relative to the running program, so the application object must exist first.
QString modelsFolder() {
    return QCoreApplication::applicationDirPath() + "/../share/oralnest/models";
}

Preparation::Preparation(QString corpus, QString work) : corpus_(std::move(corpus)), work_(std::move(work)) {
    if (!work_.isEmpty())
        QDir().mkpath(work_);
}

// An empty path means no work folder, and the callers then neither read nor write a file.
QString Preparation::cached(const QString& name) const {
    return work_.isEmpty() ? QString() : work_ + "/" + name;
}

FrameNetwork Preparation::fitNetwork(const std::function<bool(const CorpusRecording&)>& use,
                                     unsigned seed) const {
    const auto& model = engine_->model();
    // The trainer divides class numbers by 3, so the silence phone's first class stands for all
    // three.
    return trainFrameNetwork(*first_, use, model.classCount(), model.silence() * 3, seed);
}

bool Preparation::run() {
    QString error;
    engine_ = Engine::load(acousticModelFolder(), modelsFolder(), {}, error);
    if (!engine_) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    auto labels = readLabels(corpus_);
    if (labels.empty()) {
        std::fprintf(stderr, "no labels in %s\n", qPrintable(corpus_));
        return false;
    }
    // A file that does not load is computed again, and a failed save only costs the next run its
    // shortcut. Files are found by name alone, so a work folder belongs to one corpus.
    auto pass = [&](const QString& name, auto network, bool keepFrames) -> std::optional<CorpusData> {
        const QString path = cached(name);
        if (!path.isEmpty() && QFile::exists(path))
            if (auto data = loadCorpusData(path))
                return data;
        auto data = extract(*engine_, corpus_, labels, network, keepFrames);
        if (!path.isEmpty() && !saveCorpusData(data, path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return data;
    };
    first_ = pass(
        "first.data", [](const CorpusRecording&) -> const FrameNetwork* { return nullptr; }, true);
    for (int fold = 0; fold < speakerFolds; ++fold) {
        const QString path = cached(QString("fold-%1.frames").arg(fold));
        std::optional<FrameNetwork> net;
        if (!path.isEmpty() && QFile::exists(path))
            net = FrameNetwork::load(path, engine_->model().classCount(), error);
        if (!net) {
            // Fold 2, for example, is trained on the speakers of folds 0, 1, 3 and 4.
            net =
                fitNetwork([&](const CorpusRecording& r) { return foldOf(r.speaker, speakerFolds) != fold; },
                           unsigned(fold + 1));
            if (!path.isEmpty())
                net->save(path);
        }
        // The position in `folds_` must equal the fold number, because the second pass indexes it
        // by `foldOf`.
        folds_.push_back(std::move(*net));
    }
    second_ = pass(
        "second.data",
        [&](const CorpusRecording& r) -> const FrameNetwork* {
            return &folds_[foldOf(r.speaker, speakerFolds)];
        },
        false);
    return first_ && second_;
}

} // namespace oralnest::scoring
