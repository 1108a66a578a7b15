#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

namespace oralnest {

namespace scoring {
class Engine;
}

struct ScoreResult {
    int alternative = -1;   // index of the alternative that was said; -1 = failed attempt (no speech...)
    std::vector<int> marks; // one mark 0..10 per word of that alternative (split at blanks)
};

/// Marks each word of a reference text by how well a recording of a child says it, offline.
class Scorer {
public:
    /// Loads the acoustic model, the phone set, phone loop, dictionary and pinyin table of `modelsFolder`
    /// and the fitted weights beside them. Null, with a logged reason, when something is missing or damaged.
    static std::shared_ptr<const Scorer> load(const QString& modelsFolder);

    explicit Scorer(std::unique_ptr<scoring::Engine> engine);
    ~Scorer();

    /// Thread-safe. `alternatives` are filtered reference texts; the one said best is marked.
    ScoreResult score(std::span<const float> samples16k, const QStringList& alternatives) const;

private:
    std::unique_ptr<scoring::Engine> engine_;
};

} // namespace oralnest
