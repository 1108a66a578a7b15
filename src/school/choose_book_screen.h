#pragma once

#include "remote/proxy_base.h"
#include "school/grade_vo.h"
#include "shell/controller_base.h"
#include "shell/screen_base_qx.h"

#include <memory>
#include <vector>

namespace oralnest::school {

/// The book choice's call "set_bookid"; a success announces an empty list.
class ChooseBookProxy : public ProxyBase {
public:
    void send(const QJsonObject& obj, const QString& funcname = {}) override;
};

class ChooseBookCommand : public CommandBase {};

/// Writes the chosen book as the pupil's study position.
class BookController : public ControllerBase {
public:
    /// The pupil row takes the three ids; a row is inserted when there is none.
    void updateStudentData(int curriculumId, int bookId, int unitId);
    /// The first textbook unit of the book, 0 when it has none.
    static int firstUnitOf(int bookId);
    /// Makes the book the study position here and on the server.
    void choose(const GradeVO& vo);
};

/// One tile of the book choice.
class ChooseItem : public ItemBase {
public:
    ChooseItem() : ItemBase(QStringLiteral("ChooseItem")) {}
    void creatItem(const GradeVO& vo);
    void destory() { removeChildren(); }
};

/// The textbook and the workbook of the book chosen on the grade screen; a tap makes it the study position
/// and opens its unit list.
class ChooseBookScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("ChooseBookScreen");
    static inline const QString TITLE = QStringLiteral("请选择书本");

    ChooseBookScreen();
    ~ChooseBookScreen() override;

    /// Keeps the book record.
    void refresh(const QVariant& data) override;
    const std::vector<ChooseItem*>& tiles() const { return tiles_; }
    ChooseBookCommand& command() const { return *command_; }

protected:
    void update() override;
    void leftStage() override;

private:
    ChooseBookScreen(std::unique_ptr<ChooseBookProxy> proxy, std::unique_ptr<ChooseBookCommand> command);
    void onTouch(const display::TouchEvent& touch);

    std::unique_ptr<ChooseBookProxy> proxy_;
    std::unique_ptr<ChooseBookCommand> command_;
    BookController controller_;
    GradeVO vo_;
    std::vector<ChooseItem*> tiles_;
};

} // namespace oralnest::school
