#pragma once

#include "workbook/read_aloud_page.h"

namespace oralnest::display {
class ScrollContainer;
}

namespace oralnest::workbook {

/// A page of "read aloud" (type 2): the sentence to read on a card, the three audio buttons and the badge.
class UnitPaty1Item : public ReadAloudPage {
public:
    static inline const QString ID = QStringLiteral("ReadAloudItem");

    explicit UnitPaty1Item(double height);
    void setItem(const QuestionPtr& question) override;

private:
    display::ScrollContainer* area_ = nullptr;
};

} // namespace oralnest::workbook
