#pragma once

#include "workbook/read_aloud_screen.h"

namespace oralnest::workbook {

/// "Listen and answer" and "look and answer" (types 1 and 4): a question to answer aloud, with the reference
/// answers; no score is shown.
class UnitPaty3Screen : public ReadAloudScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty3Screen");
    UnitPaty3Screen() : ReadAloudScreen(NAME) {}

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
