#pragma once

#include "workbook/exercise_screen.h"

namespace oralnest::workbook {

/// Tick grid (type 10): one grid of check boxes per question; every tap stores the answer.
class UnitPaty15Screen : public ExerciseScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty15Screen");
    /// The exercise type that the screen shows.
    static inline const QString TYPE = QStringLiteral("10");

    UnitPaty15Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
