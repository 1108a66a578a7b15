#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

/// The page of a listen-only question: where to open the printed workbook while the recording plays.
/// Nothing is answered or stored.
class Exercise25Item : public ExercisePage {
public:
    static inline const QString ID = QStringLiteral("Exercise25Item");
    static inline const QString NOTICE = QStringLiteral("本题是听力题，点击底部播放按钮");
    static inline const QString OPEN_AT = QStringLiteral("请翻开练习册到：");

    explicit Exercise25Item(double height);

    void setItem(const QuestionPtr& question) override;
    /// The page stores nothing, so there is nothing to clear.
    void clearData() override {}
    QStringList answers() const override { return {}; }
};

/// Listen only (type 13): the notice page per question and the model audio, which plays on across pages
/// that share its file.
class UnitPaty25Screen : public ExerciseScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty25Screen");

    UnitPaty25Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
    void pageChanged(int index) override;
    void stopSound() override;

private:
    bool turning_ = false;
};

} // namespace oralnest::workbook
