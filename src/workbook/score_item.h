#pragma once

#include "shell/item_base.h"

#include <QString>

namespace oralnest::display {
class Image;
class TextField;
} // namespace oralnest::display

namespace oralnest::workbook {

/// The workbook's score badge: the score in white on a pink, orange or green square. Nothing shows until the
/// first score arrives; owners show or hide the whole badge through its visibility.
class ScoreItem : public ItemBase {
public:
    static inline const QString ID = QStringLiteral("ScoreItem");
    static constexpr double SIDE = 70;

    ScoreItem();
    /// Shows the score exactly as given, on the background of its band (a negative score counts as 0).
    void updateScore(int score);
    void destory();

    /// The text shown, "" before the first score.
    QString text() const;
    /// The background that shows: a texture name, "" before the first score.
    QString background() const;

private:
    void fitText();

    display::Sprite* inner_;
    display::Image* green_;
    display::Image* orange_;
    display::Image* pink_;
    display::TextField* text_;
};

} // namespace oralnest::workbook
