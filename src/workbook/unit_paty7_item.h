#pragma once

#include "base/unit_message.h"
#include "shell/item_base.h"
#include "workbook/exercise_page.h"

#include <optional>

namespace oralnest::workbook {

class SelectRect;

/// One of the two options of a listen-and-judge page.
struct UnitPaty7VO {
    /// 1 for the "right" picture, 0 for the "wrong" one.
    int answer = 0;
    QString parentId;
    /// The question id followed by the option index: tells the two options apart.
    QString name;
    /// The option index: 0 right, 1 wrong.
    int id = 0;
    /// Framed as the page is built: the stored choice.
    bool select = false;
    QString record;
};

/// A "right" or "wrong" picture in its selection frame; it keeps the pupil's choice for this visit and
/// stores it when the pager leaves the page forward.
class UnitPaty7ChildItem : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("UnitPaty7ChildItem");
    static inline const EventType<UnitPaty7VO> SELECT_IMG{UnitMessage::SELECT_IMG};
    static constexpr double SIDE = 130;

    explicit UnitPaty7ChildItem(QuestionPtr question);

    void creat(const UnitPaty7VO& vo);
    const UnitPaty7VO& vo() const { return vo_; }
    /// "1" or "0" once tapped, nothing before and after the other option was tapped.
    const std::optional<QString>& chosen() const { return chosen_; }
    bool framed() const;
    void destory();

private:
    void select(const UnitPaty7VO& tapped);
    void check(const QuestionPtr& left);

    QuestionPtr question_;
    UnitPaty7VO vo_;
    std::optional<QString> chosen_;
    SelectRect* rect_;
};

/// One page of listen and judge: the sentence or picture heard about, and the two pictures to judge with.
class UnitPaty7Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("UnitPaty7Item");

    explicit UnitPaty7Item(double height);

    void setItem(const QuestionPtr& question) override { creat(question); }
    void creat(const QuestionPtr& question);
    const std::vector<UnitPaty7ChildItem*>& options() const { return options_; }
    /// The picture's tile or the sentence's band, or null before the page is filled.
    const display::Sprite* questionArea() const { return questionArea_; }
    void destory() override;

private:
    double addQuestion(const QuestionVO& question);

    std::vector<UnitPaty7ChildItem*> options_;
    display::Sprite* questionArea_ = nullptr;
};

} // namespace oralnest::workbook
