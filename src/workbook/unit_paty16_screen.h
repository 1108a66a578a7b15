#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

/// Fill blanks (type 15): one sentence with blanks and its word bank per question; every tap stores the
/// answer.
class UnitPaty16Screen : public ExerciseScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty16Screen");
    /// The exercise type that the screen shows.
    static inline const QString TYPE = QStringLiteral("15");

    UnitPaty16Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
