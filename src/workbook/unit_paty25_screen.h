#pragma once

#include "workbook/listen_screen.h"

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
/// that share its file. Its play bar shows in answer mode too: the pupil has nothing else to do there.
class UnitPaty25Screen : public ListenScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty25Screen");
    static inline const QString PLAY_LABEL = QStringLiteral("题目录音");

    UnitPaty25Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
    QString audioLabel(int, int) const override { return PLAY_LABEL; }
    /// The page's own audio, which may be the file that an earlier page plays too.
    QString audioFor(int index) const override;
    /// A turn to a page of the recording that plays lets it play on.
    bool playsOnAt(int index) const override;
};

} // namespace oralnest::workbook
