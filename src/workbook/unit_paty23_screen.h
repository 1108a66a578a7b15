#pragma once

#include "workbook/unit_paty16_sentence.h"
#include "workbook/unit_paty18_sample.h"

namespace oralnest::workbook {

/// The passage with each blank "____" marked as its number 1, 2, ... between two blanks on either side.
std::vector<SentenceRun> numberedPassage(const QString& passage);

/// The fill-in passage block: the passage with numbered blanks in a white box, then the answer line and the
/// key line, drawn only.
class Exercise23Item : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("Exercise23Item");

    Exercise23Item();
    void setItem(const QString& passage);
};

/// A sample fill-in passage, built into the app.
class UnitPaty23Screen : public SampleScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty23Screen");
    static inline const QString PASSAGE = QStringLiteral(
        "Hello! My name is Lily. I am ____ years old.\nI have a ____. It is white and very cute.\n"
        "Every morning I drink a glass of ____.\nMy favourite colour is ____. What about you?");

    UnitPaty23Screen();

protected:
    void draw() override;
};

} // namespace oralnest::workbook
