#pragma once

#include "content/workbook_model.h"
#include "records/edition_models.h"

#include <optional>

namespace oralnest {

/// The one way a workbook question's stored answer is read and written: the `question` row of the question's
/// id, updated when it exists and inserted otherwise, all six fields at once.
class QuestionStore {
public:
    /// The stored row, or nothing (also for a question whose id is not a whole number).
    static std::optional<QuestionInfo> load(const QuestionVO& question);
    /// Writes `info` under the question's id (`info.id` is set from it); nothing for a question without one.
    static void save(const QuestionVO& question, QuestionInfo info);
    /// The stored score, 0 without a row.
    static int score(int questionId);

    QuestionStore() = delete;
};

} // namespace oralnest
