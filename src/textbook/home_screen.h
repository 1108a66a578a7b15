#pragma once

#include "platform/display/scroll_container.h"
#include "shell/screen.h"
#include "textbook/unit_controller.h"

namespace oralnest {

class HomeItem;

/// The learning footprint of the current book: a time line of the days practised, newest first, with a card
/// per day. It is rebuilt after each successful synchronisation while it shows.
class HomeScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("homeScreen");

    display::ScrollContainer* list() const { return container_; }
    std::vector<HomeItem*> items() const;

protected:
    void initialize() override;
    void leftStage() override;

private:
    void build();
    void rebuild();
    /// The marker, arrow and date of a day on the time line, for a card whose top is at `y`.
    void addDayMarks(qint64 seconds, double y, bool newest);
    void addEmptyFootprint();
    void onBack(const display::TouchEvent& touch, const display::Sprite& area);

    HomeController controller_;
    display::ScrollContainer* container_ = nullptr;
    Owner syncWait_;
};

} // namespace oralnest
