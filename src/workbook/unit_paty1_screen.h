#pragma once

#include "workbook/read_aloud_screen.h"

namespace oralnest::workbook {

/// "Read aloud" (type 2): a sentence to read on each page.
class UnitPaty1Screen : public ReadAloudScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty1Screen");
    UnitPaty1Screen() : ReadAloudScreen(NAME) {}

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
