#pragma once

#include "school/area_data.h"
#include "school/school_service.h"
#include "shell/item_base.h"

#include <memory>
#include <vector>

namespace oralnest {
class SkinImage;
namespace display {
class Button;
class ScrollContainer;
class TextField;
class TextInput;
} // namespace display
} // namespace oralnest

namespace oralnest::school {

/// A name shown in a row: its first `limit` characters followed by "..." when it is longer.
QString cutName(const QString& name, int limit = 8);

/// One area of a column: a white bar, opaque only while the row is highlighted, with the area's name. At
/// most one row on the display is highlighted: highlighting one tells every other to fade.
class SchoolItem : public ItemBase {
public:
    explicit SchoolItem(const QString& kind);
    ~SchoolItem() override;

    void creat(const SchoolVO& vo, double width = 200, double height = 80);
    /// Highlights this row, and only this one.
    void update();
    bool highlighted() const;
    void destory();
    const SchoolVO& vo() const { return vo_; }

protected:
    bool hitsOwnArea() const override { return true; }

private:
    SchoolVO vo_;
    SkinImage* bar_ = nullptr;
    display::TextField* label_ = nullptr;
    display::Sprite* divider_ = nullptr;
    Owner highlight_;
};

/// A column of area rows of one kind, scrolling on its own; a left column has a grey background.
class AreaList : public display::Sprite {
public:
    AreaList(QString kind, double width, bool withBackground);
    ~AreaList() override;

    /// Replaces the rows by one per area, in the order given.
    void creat(const std::vector<SchoolVO>& areas, double height);
    void destory();
    const std::vector<SchoolItem*>& des() const { return rows_; }
    /// The first row of that area, or null.
    SchoolItem* rowOf(int areaId) const;

    const double _width;

private:
    QString kind_;
    SkinImage* background_ = nullptr;
    display::ScrollContainer* scroll_;
    std::vector<SchoolItem*> rows_;
};

/// One school of a list: its name, wrapped when long, and its province at the right.
class ResultItem : public ItemBase {
public:
    static inline const QString KIND = QStringLiteral("ResultItem");
    ResultItem();
    void creat(const GetSchoolVO& vo, double width = 640, double height = 80);
    void destory() { removeChildren(); }
    const GetSchoolVO& vo() const { return vo_; }

protected:
    bool hitsOwnArea() const override { return true; }

private:
    GetSchoolVO vo_;
};

/// The schools found or listed, scrolling, with the line "没有您要找的学校" for an empty search.
class ResultList : public display::Sprite {
public:
    static inline const QString NONE_FOUND = QStringLiteral("没有您要找的学校");
    ResultList();
    ~ResultList() override;

    /// Replaces the rows and hides the line.
    void creat(const SchoolList& schools, double height);
    void destory();
    display::TextField& txt() const { return *txt_; }
    const std::vector<ResultItem*>& rows() const { return rows_; }

private:
    display::ScrollContainer* scroll_;
    display::TextField* txt_;
    std::vector<ResultItem*> rows_;
};

/// The search bar over a school screen's header: the search icon opens an input; its return key sends
/// CHANGE with the text, and "取消" closes it again and sends CACEL.
class SearchItem : public ItemBase {
public:
    static inline const EventType<QString> CHANGE{"change"};
    static inline const EventType<> CACEL{"CACEL"};
    static inline const QString PROMPT = QStringLiteral("请输入学校全名或关键字");

    SearchItem();
    ~SearchItem() override;

    /// Back to idle: icon shown, "取消" hidden, input hidden and emptied.
    void initdata();
    display::TextInput& input() const { return *input_; }
    display::Sprite& icon() const { return *icon_; }

private:
    void open();
    void cancel();

    display::Sprite* icon_;
    display::Button* cancel_;
    display::TextInput* input_;
};

} // namespace oralnest::school
