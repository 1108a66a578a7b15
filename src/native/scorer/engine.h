#pragma once

#include "native/scorer/evidence.h"
#include "native/scorer/lexicon.h"
#include "native/scorer/mark_model.h"

#include <QString>

#include <memory>
#include <optional>

namespace oralnest::scoring {

/// The steps of scoring, open to the training tools: the acoustic model, the pronunciations, the phone
/// loop and, when fitted, the mark model.
class Engine {
public:
    /// `weights` may be empty, for training: marks are then unavailable. The frame network lies beside the
    /// weights, ".frames" in place of ".txt".
    static std::unique_ptr<Engine> load(const QString& acousticFolder, const QString& modelsFolder,
                                        const QString& weights, QString& error);

    const AcousticModel& model() const { return *model_; }
    const std::optional<MarkModel>& marks() const { return marks_; }
    void setMarks(MarkModel marks) { marks_ = std::move(marks); }
    const SearchSettings& settings() const { return settings_; }

    std::vector<std::vector<Pronunciation>> pronounce(const QStringList& words) const;
    /// Analyses with the engine's own frame network, or with `network` when given.
    std::optional<Recording> analyse(std::span<const float> samples16k,
                                     const FrameNetwork* network = nullptr) const;
    const std::optional<FrameNetwork>& frameNetwork() const { return frames_; }
    Alignment align(const Recording& recording, const std::vector<std::vector<Pronunciation>>& words) const;

private:
    std::unique_ptr<AcousticModel> model_;
    std::optional<Lexicon> lexicon_;
    std::vector<int> loopPhones_;
    SearchSettings settings_;
    std::optional<MarkModel> marks_;
    std::optional<FrameNetwork> frames_;
};

/// The default folder of the acoustic model.
QString acousticModelFolder();

} // namespace oralnest::scoring
