#pragma once

#include "base/event_dispatcher.h"

#include <QString>

namespace oralnest::workbook {

class UnitResultCommand;

/// One exercise block of the unit result.
struct UnitResultVO {
    QString id;
    /// Cut to 30 characters and "...".
    QString name;
    int type = 0;
    /// The exercise's position in its part, from 0.
    int order = 0;
    int score = 0;
    UnitResultCommand* command = nullptr;
};

/// One question badge of the unit result.
struct UnitResultChildVO {
    /// The question's position in its exercise, from 0.
    int id = 0;
    QString score = QStringLiteral("100");
    QString type;
    /// `order` of the exercise that holds the question.
    int parentOder = 0;
};

/// On `UnitMessage`: an exercise's score as the unit result has stored it; the part list's rows show it.
inline const EventType<UnitResultVO> PATY_SCORE{"PATY_SCORE"};

} // namespace oralnest::workbook
