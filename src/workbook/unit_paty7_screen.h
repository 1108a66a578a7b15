#pragma once

#include "workbook/listen_screen.h"

namespace oralnest::workbook {

/// Listen and judge (type 11): one page per question, a sentence or a picture over a "right" and a "wrong"
/// picture; the choice is graded when the pager leaves the page forward. In answer mode the answer bar shows
/// "对" or "错".
class UnitPaty7Screen : public ListenScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty7Screen");

    UnitPaty7Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
