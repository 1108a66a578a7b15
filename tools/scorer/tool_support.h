#pragma once

#include "native/scorer/frame_network.h"
#include "scorer/corpus.h"

#include <QString>

namespace oralnest::scoring {

inline constexpr int speakerFolds = 5;

/// The app folder's models/, beside the programs' bin/.
QString modelsFolder();

/// The corpus analysed in the steps of fitting, each kept in `work` (when given) and read from there again:
/// first by the acoustic model alone, then by frame networks fitted without each fold's speakers, each
/// recording analysed by the network that did not hear its speaker.
class Preparation {
public:
    Preparation(QString corpus, QString work);
    bool run();
    const CorpusData& first() const { return *first_; }
    const CorpusData& second() const { return *second_; }
    const Engine& engine() const { return *engine_; }
    FrameNetwork fitNetwork(const std::function<bool(const CorpusRecording&)>& use, unsigned seed) const;

private:
    QString cached(const QString& name) const;
    QString corpus_, work_;
    std::unique_ptr<Engine> engine_;
    std::optional<CorpusData> first_, second_;
    std::vector<FrameNetwork> folds_;
};

} // namespace oralnest::scoring
