#pragma once

#include "platform/display/sprite.h"

#include <QStringList>

namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

/// The answer bar: "正确答案:" and the model answers of the page shown, in answer mode.
class Answer : public display::Sprite {
public:
    static constexpr double HEIGHT = 90;

    Answer();
    /// Every answer followed by one blank; drawn at size 25 when that text is longer than 35 characters.
    void getAnswer(const QStringList& answers);
    QString answerText() const;

    static QString joined(const QStringList& answers);
    static double sizeFor(const QString& text) { return text.size() > 35 ? 25 : 30; }

private:
    display::TextField* label_;
    display::TextField* answer_;
};

} // namespace oralnest::workbook
