#pragma once

#include "native/scorer/mark_model.h"
#include "scorer/corpus.h"

#include <functional>

namespace oralnest::scoring {

/// Fits the phone norms and both word networks on the examples of the recordings `use` accepts.
MarkModel fitMarkModel(const CorpusData& data, const std::function<bool(const CorpusRecording&)>& use);

/// Marks of every word of an example.
std::vector<int> marksOf(const MarkModel& model, const Example& example);

} // namespace oralnest::scoring
