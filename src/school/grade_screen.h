#pragma once

#include "base/clock.h"
#include "records/row.h"
#include "school/grade_vo.h"
#include "shell/screen_base_qx.h"

#include <memory>
#include <utility>
#include <vector>

namespace oralnest::display {
class TextInput;
class ScrollContainer;
} // namespace oralnest::display

namespace oralnest::school {

/// The grade numeral of a book name's first character: 一 to 六 give 1 to 6, anything else 0.
int gradeOf(const QString& bookName);
/// Books by the grade of their name, those of no grade first; the order within a grade is kept.
Rows sortedByGrade(Rows books);
/// "三年级(5)班" for grade 3, class 5.
QString classLabel(int grade, int classNo);

/// One cell of the book grid.
class GradeItem : public ItemBase {
public:
    GradeItem() : ItemBase(QStringLiteral("GradeItem")) {}
    void creatItem(const GradeVO& vo);
    void destory() { removeChildren(); }
};

/// The grade and class picker: six grades at the left, the twenty classes of the chosen one at the right;
/// a confirmed class is sent to the server and announced as SELECT with [grade, class], counted from 1.
class GradeListItem : public ItemBase {
public:
    static inline const EventType<std::pair<int, int>> SELECT{"select"};
    static inline const QStringList GRADES{"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};

    explicit GradeListItem(double height);
    ~GradeListItem() override;
    int grade() const { return grade_; }
    display::ScrollContainer& classList() const { return *classes_; }

private:
    void chooseGrade(int grade);
    void chooseClass(int classNo);
    void onTouch(const display::TouchEvent& touch);

    display::Sprite* grades_;
    display::ScrollContainer* classes_;
    int grade_ = 0;
};

/// The real-name form; a confirmed name is sent, stored and announced as COMPLETE.
class UserInfoItem : public ItemBase {
public:
    static inline const EventType<QString> COMPLETE{"complete"};
    static inline const QString PROMPT = QStringLiteral("真实姓名 填写后无法修改");

    UserInfoItem();
    ~UserInfoItem() override;
    display::TextInput& input() const { return *input_; }

private:
    void next();
    display::TextInput* input_;
};

/// The grade screen: a pupil without a stored grade first picks grade and class, one without a real name
/// then gives it, and every book of the catalogue is offered as a cover, by grade.
class GradeScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("GradeScreen");
    static inline const QString TITLE = QStringLiteral("请选择年级");
    static inline const QString PROFILE_TITLE = QStringLiteral("学生资料");
    /// How long the grid waits for the cover pictures before it shows the books without them.
    static constexpr Millis COVER_WAIT = 5s;

    GradeScreen();
    ~GradeScreen() override;

    void refresh(const QVariant& data) override { Q_UNUSED(data) }
    const std::vector<GradeItem*>& tiles() const { return tiles_; }
    GradeListItem* picker() const { return picker_; }
    UserInfoItem* form() const { return form_; }
    bool gridShown() const { return container->visible(); }

protected:
    void update() override;
    void leftStage() override;

private:
    void build();
    void showGrid();
    void onSelect(std::pair<int, int> gradeAndClass);
    void onComplete(const QString& name);
    void removeParts();
    void retire(display::Sprite* part);
    void onTouch(const display::TouchEvent& touch);

    static inline bool coversReady_ = false;
    static inline bool coversLoading_ = false;
    std::optional<Rows> books_;
    std::vector<GradeItem*> tiles_;
    GradeListItem* picker_ = nullptr;
    UserInfoItem* form_ = nullptr;
    bool waitingForCovers_ = false;
    std::vector<std::unique_ptr<display::Sprite>> retired_;
    Timer coverWait_;
    Owner covers_;
};

} // namespace oralnest::school
