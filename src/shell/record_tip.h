#pragma once

namespace oralnest {

/// When the recording tips open, as the sentence practice and the read-aloud pages both count: at the
/// third low score in a row, once; a score that is not low starts the count again.
class RecordTipCounter {
public:
    /// Below this a score counts towards the tip.
    static constexpr int LOW_SCORE = 60;
    static constexpr int LOW_SCORES_FOR_TIP = 3;

    /// Counts a recording's score and opens the tip when it is the third low one in a row.
    void count(int score);
    /// The low scores in a row so far.
    int lowScores() const { return lowScores_; }

private:
    int lowScores_ = 0;
};

} // namespace oralnest
