#pragma once

#include "workbook/read_aloud_screen.h"

namespace oralnest::workbook {

/// "Look and read" and "look and say" (types 5 and 6): a sentence with a picture on each page.
class UnitPaty2Screen : public ReadAloudScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty2Screen");
    UnitPaty2Screen() : ReadAloudScreen(NAME) {}

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
