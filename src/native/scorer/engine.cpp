/*
 * Loads the models that scoring needs, checks that their phone sets agree, and passes recordings
 * and words on to the free functions `analyse` and `align`. `Engine::load` reads the acoustic
 * model first, because the phone ids and counts used by the later steps come from it. It stops at
 * the first failure and returns null, so a caller never receives a half-loaded engine.
 */
#include "native/scorer/engine.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <err.h>

#include <cmath>

namespace oralnest::scoring {
namespace {

/// The phone set: one phone per line, a tab, the same phone.
std::optional<QSet<QString>> readPhoneSet(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    QSet<QString> phones;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split('\t');
        // A line that does not fit is skipped without an error: "AA", a tab and "AA" is taken,
        // while "AA", a tab and "B" is not. Only a file with no fitting line fails.
        if (fields.size() == 2 && fields[0] == fields[1] && !fields[0].isEmpty())
            phones.insert(fields[0]);
    }
    if (phones.isEmpty()) {
        error = path + " holds no phones";
        return std::nullopt;
    }
    return phones;
}

/// The phones on the transitions of the phone-loop grammar, and the log probability of entering one.
std::optional<std::pair<std::vector<QString>, float>> readLoop(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    QTextStream in(&file);
    bool begun = false, ended = false;
    std::vector<QString> phones;
    double entry = 0;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0] == "FSG_BEGIN")
            begun = true;
        else if (f[0] == "FSG_END")
            ended = true;
        else if (begun && (f[0] == "TRANSITION" || f[0] == "T") && f.size() == 5) {
            // The fields are the keyword, two states, a probability and the phone. A transition
            // without a phone has four fields and is passed over.
            if (std::find(phones.begin(), phones.end(), f[4]) == phones.end())
                phones.push_back(f[4]);
            entry = std::max(entry, f[3].toDouble());
        }
    }
    if (!begun || !ended || phones.empty() || entry <= 0) {
        error = path + " is not a phone loop";
        return std::nullopt;
    }
    // The largest probability serves all phones as one penalty; 0.025 gives about -3.69. The check
    // above keeps zero away from the logarithm.
    return std::pair{phones, float(std::log(entry))};
}

} // namespace

QString acousticModelFolder() {
    return "/usr/share/pocketsphinx/model/en-us/en-us";
}

std::unique_ptr<Engine> Engine::load(const QString& acousticFolder, const QString& modelsFolder,
                                     const QString& weights, QString& error) {
    // Turns off the speech library's own log output; failures are reported through `error`
    // instead.
    err_set_logfp(nullptr);
    auto engine = std::make_unique<Engine>();
    engine->model_ = AcousticModel::load(acousticFolder, error);
    if (!engine->model_)
        return nullptr;
    const auto& model = *engine->model_;
    const auto phoneSet = readPhoneSet(modelsFolder + "/tarvexland-phn.txt", error);
    if (!phoneSet)
        return nullptr;
    for (const QString& phone : *phoneSet)
        if (!model.phone(phone)) {
            error = "the acoustic model lacks the phone " + phone;
            return nullptr;
        }
    const auto loop = readLoop(modelsFolder + "/fsg.txt", error);
    if (!loop)
        return nullptr;
    for (const QString& name : loop->first) {
        const auto id = model.phone(name);
        // Fillers and silence may appear in the loop without being listed in the phone set.
        if (!id || (!phoneSet->contains(name) && !model.isFiller(*id) && *id != model.silence())) {
            error = "the phone loop holds an unknown phone " + name;
            return nullptr;
        }
        engine->loopPhones_.push_back(*id);
    }
    engine->settings_.phoneLoopPenalty = loop->second;
    engine->lexicon_ = Lexicon::load(model, modelsFolder + "/train.txt", modelsFolder + "/pinyin.txt", error);
    if (!engine->lexicon_)
        return nullptr;
    // An empty `weights` is no error: the engine then works without the mark model and the frame
    // network.
    if (!weights.isEmpty()) {
        engine->marks_ = MarkModel::load(weights, model.phoneCount(), error);
        if (!engine->marks_)
            return nullptr;
        // The frame network sits beside the weights, so "a/marks.txt" leads to "a/marks.frames".
        // Only an ending ".txt" is replaced.
        QString frames = weights;
        frames.replace(QRegularExpression("\\.txt$"), ".frames");
        engine->frames_ = FrameNetwork::load(frames, model.classCount(), error);
        if (!engine->frames_)
            return nullptr;
    }
    return engine;
}

std::vector<std::vector<Pronunciation>> Engine::pronounce(const QStringList& words) const {
    std::vector<std::vector<Pronunciation>> out;
    // Keeps the order of `words`, so a segment's word index from `align` also points into the
    // caller's list.
    for (const QString& word : words)
        out.push_back(lexicon_->pronounce(word));
    return out;
}

std::optional<Recording> Engine::analyse(std::span<const float> samples, const FrameNetwork* network) const {
    // A network passed by the caller takes precedence over the loaded one; with neither, the
    // pointer stays null.
    if (!network && frames_)
        network = &*frames_;
    return scoring::analyse(*model_, samples, loopPhones_, settings_, network);
}

Alignment Engine::align(const Recording& recording,
                        const std::vector<std::vector<Pronunciation>>& words) const {
    // `recording.scores` must be set, as it is dereferenced here.
    return scoring::align(*model_, *recording.scores, words, settings_);
}

} // namespace oralnest::scoring
