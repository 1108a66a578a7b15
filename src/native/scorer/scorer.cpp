/*
 * Picks the alternative that fits a recording best and marks its words. The recording is analysed
 * once, each alternative with words is aligned to it, and the alignment with the highest total
 * goes on to the evidence and the networks. The alternative stays -1, with no marks, when the
 * analysis fails or no alignment is good enough.
 */
#include "native/scorer/scorer.h"

#include "base/log.h"
#include "native/scorer/engine.h"

namespace oralnest {

std::shared_ptr<const Scorer> Scorer::load(const QString& modelsFolder) {
    QString error;
    auto engine = scoring::Engine::load(scoring::acousticModelFolder(), modelsFolder,
                                        modelsFolder + "/scorer-weights.txt", error);
    if (!engine) {
        warn("The scorer cannot start: " + error);
        return nullptr;
    }
    return std::make_shared<const Scorer>(std::move(engine));
}

Scorer::Scorer(std::unique_ptr<scoring::Engine> engine) : engine_(std::move(engine)) {}

// Defined here, where Engine is a complete type, which the unique_ptr needs to delete it.
Scorer::~Scorer() = default;

ScoreResult Scorer::score(std::span<const float> samples16k, const QStringList& alternatives) const {
    ScoreResult result;
    const auto recording = engine_->analyse(samples16k);
    if (!recording)
        return result;
    // An alignment whose total is not above this counts as no match; on equal totals the earlier
    // alternative stays.
    float best = -1e29f;
    scoring::Alignment chosen;
    for (int i = 0; i < alternatives.size(); ++i) {
        const QStringList words = scoring::referenceWords(alternatives[i]);
        if (words.isEmpty())
            continue;
        auto alignment = engine_->align(*recording, engine_->pronounce(words));
        if (alignment.total > best) {
            best = alignment.total;
            result.alternative = i;
            chosen = std::move(alignment);
        }
    }
    if (result.alternative < 0)
        return result;
    const int count = int(scoring::referenceWords(alternatives[result.alternative]).size());
    const auto evidence = scoring::examine(engine_->model(), *recording, chosen, count);
    for (int w = 0; w < count; ++w)
        result.marks.push_back(
            engine_->marks()->mark(scoring::wordFeatures(evidence, w, engine_->marks()->norms)));
    return result;
}

} // namespace oralnest
