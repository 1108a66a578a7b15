#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

/// Word order (type 19): one jumbled sentence per question, tapped into order; every tap stores the answer.
class UnitPaty17Screen : public ExerciseScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty17Screen");
    /// The exercise type that the screen shows.
    static inline const QString TYPE = QStringLiteral("19");

    UnitPaty17Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
