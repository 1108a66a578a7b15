#pragma once

#include "workbook/listen_screen.h"

namespace oralnest::workbook {

/// Listen and choose (type 7): one page per question, its options as pictures or lettered text boxes; a
/// choice is graded when the pager leaves its page forward. In answer mode the answer bar shows the key.
class UnitPaty4Screen : public ListenScreen {
public:
    static inline const QString NAME = QStringLiteral("UnitPaty4Screen");

    UnitPaty4Screen();

protected:
    std::unique_ptr<ExercisePage> makePage(double height) override;
};

} // namespace oralnest::workbook
