#pragma once

#include "scorer/corpus.h"

#include <QString>

namespace oralnest::scoring {

/// The app folder's models/, beside the programs' bin/.
QString modelsFolder();

/// The corpus analysed by the engine, read from `cache` when it exists there and written to it otherwise.
std::optional<CorpusData> corpusData(const QString& corpus, const QString& cache);

} // namespace oralnest::scoring
