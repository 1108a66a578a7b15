/*
 * Stores workbook answers through `QuestionData`, treating an id of 0 or below as a question
 * without a row.
 */
#include "content/question_store.h"

#include "records/edition_data.h"

namespace oralnest {

std::optional<QuestionInfo> QuestionStore::load(const QuestionVO& question) {
    const int id = question.questionId();
    return id > 0 ? QuestionData::getQuestion(id) : std::nullopt;
}

void QuestionStore::save(const QuestionVO& question, QuestionInfo info) {
    // Overwrites the id the caller filled in, so the row cannot land under another question.
    info.id = question.questionId();
    if (info.id <= 0)
        return;
    if (QuestionData::getQuestion(info.id))
        QuestionData::updateQuestion(info);
    else
        QuestionData::insetQuestion(info);
}

int QuestionStore::score(int questionId) {
    const auto row = questionId > 0 ? QuestionData::getQuestion(questionId) : std::nullopt;
    return row ? row->score : 0;
}

} // namespace oralnest
