#pragma once

#include "base/unit_message.h"
#include "shell/item_base.h"
#include "workbook/exercise_page.h"

#include <vector>

namespace oralnest {
class SkinImage;
}
namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

class UnitPary5Command;
class OrderItem;

/// The record of listen and number at its three levels: the page (`childAry`, `record`), a picture's row
/// (`id`, `record`) and a number button (all but `childAry`).
struct UnitPaty5VO {
    QString id;
    /// The row that a button belongs to: its question id.
    QString unitPaty5ChildItemName;
    /// The button's index in its row, "0" to "4".
    QString oderItemName;
    UnitPary5Command* command = nullptr;
    QString record;
    /// The button's number, 1 to 5.
    int order = 0;
    std::vector<QuestionPtr> childAry;
};

/// The number buttons of the current build, for "重做".
class UnitPary5Command {
public:
    /// Appends a button of the current build.
    void questionIds(OrderItem* button);
    void clear() { buttons_.clear(); }
    /// Deletes every picture's stored row and returns every button to its idle, armed look.
    void redo();
    std::vector<OrderItem*> buttons() const;

private:
    std::vector<Weak<OrderItem>> buttons_;
};

/// One number button. An armed button chooses on the next tap and stores the picture's row at once; a button
/// that was chosen by the tap before clears its look on the next one, keeping the stored row.
class OrderItem : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("OrderItem");
    static inline const EventType<UnitPaty5VO> INIT_DATA{UnitMessage::INIT_DATA};
    static constexpr double SIDE = 60;

    OrderItem(QuestionPtr question, const UnitPaty5VO& vo);

    /// The tap.
    void update();
    /// Idle look and armed.
    void reset();
    bool chosenLook() const;
    bool islogo() const { return armed_; }
    const UnitPaty5VO& vo() const { return vo_; }
    const QuestionPtr& question() const { return question_; }
    void destory();

private:
    void showChosen(bool chosen);
    void initData(const UnitPaty5VO& tapped);

    QuestionPtr question_;
    UnitPaty5VO vo_;
    bool armed_ = true;
    SkinImage* item_;
    SkinImage* changeItem_;
};

/// A picture's row: the picture and its five number buttons.
class UnitPaty5ChildItem : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("UnitPaty5ChildItem");
    static constexpr double PICTURE = 150;

    UnitPaty5ChildItem(QuestionPtr question, UnitPary5Command& command);
    const std::vector<OrderItem*>& orders() const { return orders_; }
    void destory();

private:
    std::vector<OrderItem*> orders_;
};

/// The one page of listen and number: a row per picture. Its `vo` is the first question.
class UnitPaty5Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("UnitPaty5Item");

    UnitPaty5Item(double height, UnitPary5Command& command, std::vector<QuestionPtr> questions);

    void setItem(const QuestionPtr& question) override;
    /// Every picture's right number.
    QStringList answers() const override;
    void clearData() override;
    const std::vector<UnitPaty5ChildItem*>& rows() const { return rows_; }
    void destory() override;

private:
    UnitPary5Command& command_;
    std::vector<QuestionPtr> questions_;
    std::vector<UnitPaty5ChildItem*> rows_;
};

} // namespace oralnest::workbook
