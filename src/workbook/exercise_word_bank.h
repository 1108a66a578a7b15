#pragma once

#include "workbook/exercise_page.h"

#include <optional>
#include <vector>

namespace oralnest::display {
class ScrollContainer;
class TextField;
} // namespace oralnest::display

namespace oralnest::workbook {

/// The rule of the word-bank types graded on the exact words (fill blanks, choose words in order): 100 when
/// the chosen words are the model words of `record`, in number, order, spelling and case.
int exactWordsScore(const QString& record, const QStringList& chosen);

/// How the word buttons of a word-bank page flow: from (`left`, `top`), a box that would end right of
/// `right` starts a new row one box height + `rowGap` lower; a box is at least `minWidth` wide, and after
/// each box the next x advances in steps of `step` until it lies at least `gap` right of the box.
struct WordFlow {
    double left = 20, top = 20, right = 620;
    double minWidth = 180, step = 210, gap = 30, rowGap = 30;
};

/// The layout and the answer flow that the word-bank pages share (fill blanks, word order, choose words in
/// order): a vertical page of word buttons, the list of words chosen so far, a stored row written at every
/// tap, the stored answer shown again, and the answer key in answer mode. A type supplies its drawing
/// (`buildPage`, `refresh`, `drawAnswerKey`), its grading rule (`score`) and, where they are not the
/// answer's members, its words.
///
/// Filling (`setItem`): the page is emptied, `buildPage` draws, the stored row (when answered) gives the
/// chosen list back, `refresh` redraws, and in answer mode a row scored below 100 gets the answer key.
/// A tap on word i adds it once (never more words than the bank holds), redraws and stores the answer.
class WordBankPage : public ExercisePage {
public:
    WordBankPage(const QString& kind, double height);

    void setItem(const QuestionPtr& question) override;
    /// Empties the chosen list and stores the cleared row; an answer key already drawn stays.
    void clearData() override;
    void destory() override;

    /// The chosen bank indexes, in the order chosen.
    const std::vector<int>& chosen() const { return chosen_; }
    /// The bank words of the chosen list, in order.
    QStringList chosenWords() const;
    /// The answer key, while one is drawn.
    display::Sprite* answerKey() const { return key_; }

    /// Every entry of `stored` as the index of the first bank word equal to it that is not yet taken; none
    /// for a word that the bank lacks, so that a repeated word takes its next copy.
    static std::vector<std::optional<int>> restore(const QStringList& stored, const QStringList& bank);
    /// Underscores that fill exactly three lines of a text `width` wide in `format`.
    static QString writingLines(double width, double size = 30);

protected:
    /// The words that are stored and graded, one per button: the answer's members unless a type has others.
    virtual QStringList bankWords() const;
    /// The score 0 to 100 of the chosen words by the exercise's own rule, whatever type the question names.
    virtual int score(const QStringList& chosen) const = 0;
    /// The words the buttons show; the bank words unless a type shows them otherwise.
    virtual QStringList shownWords() const { return bankWords(); }
    /// Draws the page's fixed content once per filling.
    virtual void buildPage() = 0;
    /// Redraws what depends on the chosen list.
    void refresh() override = 0;
    virtual void drawAnswerKey() = 0;

    /// Lays the word buttons out (one per shown word, named by its index) and returns the lowest box's
    /// bottom.
    double layoutWords(const WordFlow& flow);
    /// The page's scrolling content, where a type draws.
    display::ScrollContainer& content() const { return *content_; }
    /// A rounded white card of `width` x `height` at (`x`, `y`) on the content.
    display::Sprite& card(double x, double y, double width, double height);
    /// A new answer key on the content at `y`, opened by "正确答案：" at `labelX`; `labelHeight` takes the
    /// label's height.
    display::Sprite* openAnswerKey(double y, double labelX, double& labelHeight);
    /// Moves an answer key drawn already to `y`, so that it follows what grows above it.
    void moveAnswerKey(double y);
    /// Text in the pages' bold dark style (or the blue of chosen words).
    static std::unique_ptr<display::TextField> text(const QString& value, double width = 0,
                                                    bool blue = false);

    /// The chosen indexes where the stored answer gave none are kept as -1 and show nothing.
    std::vector<int> chosen_;

private:
    void onTouch(const display::TouchEvent& touch);
    void tapWord(int index);

    display::ScrollContainer* content_;
    display::Sprite* words_ = nullptr;
    display::Sprite* key_ = nullptr;
    Owner touches_;
};

} // namespace oralnest::workbook
