#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

/// Choose words in order (type 12): one word bank per question, tapped in the order heard; every tap stores
/// the answer.
class UnitPaty24Screen : public ExerciseScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty24Screen");
    /// The exercise type that the screen shows.
    static inline const QString TYPE = QStringLiteral("12");

    UnitPaty24Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
