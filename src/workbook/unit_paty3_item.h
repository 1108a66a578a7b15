#pragma once

#include "base/clock.h"
#include "workbook/read_aloud_page.h"

namespace oralnest::display {
class ScrollContainer;
class Image;
} // namespace oralnest::display

namespace oralnest::workbook {

/// A page of "listen and answer" and "look and answer" (types 1 and 4): a question text, or pictures with a
/// caption, the audio buttons, and the reference answers under "参考答案". No score is shown.
class UnitPaty3Item : public ReadAloudPage {
public:
    static inline const QString ID = QStringLiteral("ReadAloudItem");
    static inline const QString ANSWERS_LABEL = QStringLiteral("参考答案");
    static constexpr Millis LIST_DELAY = 1000ms;

    explicit UnitPaty3Item(double height);
    void setItem(const QuestionPtr& question) override;

    /// The lines of the reference answers: numbered from 1 when there are several alternatives.
    static QStringList answerLines(const QString& record);

    display::ScrollContainer* pictureArea() const { return pictures_; }
    display::TextField* caption() const { return caption_; }

private:
    double buildPictures(const QString& question);
    double buildText(const QString& question);
    void buildAnswers(double labelTop);

    display::ScrollContainer* pictures_ = nullptr;
    display::ScrollContainer* list_ = nullptr;
    display::TextField* caption_ = nullptr;
};

} // namespace oralnest::workbook
