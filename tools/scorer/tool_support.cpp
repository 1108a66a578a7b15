#include "scorer/tool_support.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace oralnest::scoring {

QString modelsFolder() {
    return QCoreApplication::applicationDirPath() + "/../share/oralnest/models";
}

std::optional<CorpusData> corpusData(const QString& corpus, const QString& cache) {
    if (!cache.isEmpty() && QFile::exists(cache))
        if (auto data = loadCorpusData(cache))
            return data;
    QString error;
    const auto engine = Engine::load(acousticModelFolder(), modelsFolder(), {}, error);
    if (!engine) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return std::nullopt;
    }
    auto labels = readLabels(corpus);
    if (labels.empty()) {
        std::fprintf(stderr, "no labels in %s\n", qPrintable(corpus));
        return std::nullopt;
    }
    auto data = extract(*engine, corpus, std::move(labels));
    if (!cache.isEmpty() && !saveCorpusData(data, cache))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cache));
    return data;
}

} // namespace oralnest::scoring
