#pragma once

#include "workbook/read_aloud_page.h"

namespace oralnest::display {
class Image;
class ScrollContainer;
} // namespace oralnest::display

namespace oralnest::workbook {

/// A page of "look and read" and "look and say" (types 5 and 6): a sentence and a picture on a card, the
/// audio buttons and the badge.
class UnitPaty2Item : public ReadAloudPage {
public:
    static inline const QString ID = QStringLiteral("UnitPaty2Item");
    static constexpr double CARD_HEIGHT = 500, PICTURE_HEIGHT = 250, PICTURE_MAX_WIDTH = 638;

    explicit UnitPaty2Item(double height);
    void setItem(const QuestionPtr& question) override;

    /// The picture shown, null when the question names none or it was not loaded.
    display::Image* picture() const { return picture_; }

    /// A "|" piece naming a picture: one that contains "jpg" or "png".
    static bool namesPicture(const QString& piece);

private:
    display::ScrollContainer* area_ = nullptr;
    display::Image* picture_ = nullptr;
};

} // namespace oralnest::workbook
