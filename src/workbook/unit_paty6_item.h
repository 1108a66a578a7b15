#pragma once

#include "shell/item_base.h"
#include "workbook/exercise_page.h"

#include <QStringList>

#include <vector>

namespace oralnest::display {
class ScrollContainer;
}

namespace oralnest::workbook {

class SelectRect;
class UnitPaty6Commmand;

/// The page record of listen and match.
struct UnitPaty6VO {
    UnitPaty6Commmand* command = nullptr;
    /// Every question's `record` followed by "|".
    QString record;
    /// The question ids one after another: tells the exercise apart at grading.
    QString id;
    std::vector<QuestionPtr> childAry;
};

/// The record of one picture: row r has its left picture at child index 2r and its right one at 2r + 1.
struct UnitPatyChild6VO {
    QString unitPaty6ChildItemName;
    QString mp3;
    QString question;
    /// 0 left, 1 right.
    int lr = 0;
    QString record;
    int id = 0;
    QString parentId;
};

/// One picture in its white frame, with the marker behind it; tapping it hands it to the command.
class UnitPaty6ChildItem : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("UnitPaty6ChildItem");
    static constexpr double SIDE = 150;

    UnitPaty6ChildItem(UnitPatyChild6VO vo, UnitPaty6Commmand& command);

    const UnitPatyChild6VO& vo() const { return vo_; }
    SelectRect& rect() const { return *rect_; }
    bool marked() const;
    /// A joined picture takes no taps until the redo.
    bool accepting() const { return accepting_; }
    void setAccepting(bool accepting) { accepting_ = accepting; }
    QPointF centre() const { return {x() + SIDE / 2, y() + SIDE / 2}; }
    void destory();

private:
    UnitPatyChild6VO vo_;
    SelectRect* rect_;
    bool accepting_ = true;
};

/// The one page of listen and match: the two columns of pictures, the lines drawn between them, and in
/// answer mode the model pairs below them. Its `vo` is the exercise's first question.
class UnitPaty6Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("UnitPaty6Item");
    static constexpr double COLUMN = 300, ROW = 170;

    UnitPaty6Item(double height, UnitPaty6VO record);

    void setItem(const QuestionPtr& question) override;
    const UnitPaty6VO& record() const { return record_; }
    const std::vector<UnitPaty6ChildItem*>& pictures() const { return pictures_; }
    /// The model-pair view below the pictures, or none.
    void resultDisplay(bool show);
    display::Sprite* resultView() const { return result_; }
    display::Sprite& drawing() const { return *drawing_; }
    void clearData() override;
    QStringList answers() const override { return {}; }
    void destory() override;

private:
    void addResultPicture(display::Sprite& view, const QString& name, double x, double y);

    UnitPaty6VO record_;
    display::ScrollContainer* scroller_ = nullptr;
    display::Sprite* layer_ = nullptr;
    display::Sprite* drawing_ = nullptr;
    display::Sprite* result_ = nullptr;
    std::vector<UnitPaty6ChildItem*> pictures_;
};

} // namespace oralnest::workbook
