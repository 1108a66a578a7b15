#pragma once

#include "platform/display/scroll_container.h"
#include "shell/screen.h"
#include "textbook/unit_controller.h"

namespace oralnest {

/// A plain list of the catalogue's books, by sequence; choosing one makes it the pupil's book (with its first
/// unit) without leaving the list.
class BookScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("bookScreen");
    static constexpr double ROW_HEIGHT = 100;

    display::ScrollContainer* list() const { return container_; }

    /// Makes the book of that catalogue row the pupil's, in the state record and the pupil row.
    void chooseBook(const Row& book);

protected:
    void initialize() override;
    void leftStage() override { controller_.dispose(); }

private:
    void onTouch(const display::TouchEvent& touch);

    ControllerBase controller_;
    display::ScrollContainer* container_ = nullptr;
    Rows books_;
};

} // namespace oralnest
