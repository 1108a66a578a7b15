#pragma once

#include "base/unit_message.h"
#include "shell/item_base.h"
#include "workbook/exercise_page.h"

namespace oralnest::display {
class ScrollContainer;
class Button;
} // namespace oralnest::display

namespace oralnest::workbook {

class SelectRect;

/// One option of a listen-and-choose question.
struct AddImg4ItemVO {
    QString id;
    /// The question id followed by the option's index: tells the option apart in the selection event.
    QString name;
    int order = 0;
    /// 1 when this option is the stored choice, which shows its marker as the page is built.
    double alpha = 0.7;
    /// The key's option index as text, "" for a key that is not "A" to "F".
    QString record;
    /// A picture option rather than a text option.
    bool isDis = false;
    double height = 0;
};

/// One option: a picture, or a text box with its letter button; tapping either chooses it. The option
/// remembers its choice for this visit and stores it when the pager leaves the page forward.
class AddImg4Item : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("AddImg4Item");
    static inline const EventType<AddImg4ItemVO> SELECT_IMG{UnitMessage::SELECT_IMG};

    explicit AddImg4Item(QuestionPtr question);

    void creat(const AddImg4ItemVO& vo);
    /// Places the option's content: a picture for a picture option, else the text in its box.
    void addCover(const QString& content);
    const AddImg4ItemVO& vo() const { return vo_; }
    /// The option's own order when it is the chosen one, else -1.
    int choice() const { return choice_; }
    bool marked() const;
    display::Sprite* cover() const { return cover_; }
    void destory();

private:
    void select(const AddImg4ItemVO& tapped);
    void check(const QuestionPtr& left);
    void addPicture(const QString& name);
    void addText(const QString& text);

    QuestionPtr question_;
    AddImg4ItemVO vo_;
    int choice_ = -1;
    SelectRect* rect_ = nullptr;
    display::Sprite* cover_ = nullptr;
    display::Button* letter_ = nullptr;
};

/// One page of listen and choose: the question and its options, one below the other.
class UnitPaty4Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("UnitPaty4Item");

    explicit UnitPaty4Item(double height);

    void setItem(const QuestionPtr& question) override { creat(question); }
    void creat(const QuestionPtr& question);
    const std::vector<AddImg4Item*>& options() const { return options_; }
    void destory() override;

private:
    display::ScrollContainer* scroller_ = nullptr;
    std::vector<AddImg4Item*> options_;
};

} // namespace oralnest::workbook
