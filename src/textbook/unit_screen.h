#pragma once

#include "platform/display/scroll_container.h"
#include "shell/screen.h"
#include "textbook/unit_controller.h"

#include <QString>

#include <cstdint>
#include <deque>

namespace oralnest {

class UnitItem;

/// The textbook unit list: the chosen book's units as cards with their covers. A tap opens a downloaded
/// unit's lesson list, or offers to download it.
class UnitScreen : public Screen {
public:
    static inline const QString NAME = QStringLiteral("UnitScreen");

    /// The list's scroll position and the book it showed, kept between visits.
    static inline int verticalScrollPosition = 0;
    static inline QString lastBookName;

    UnitScreen();
    ~UnitScreen() override;

    display::ScrollContainer* list() const { return container_; }
    std::vector<UnitItem*> items() const;
    /// Cards that still wait for their cover.
    int waitingCovers() const { return int(queue_.size()); }

protected:
    void initialize() override;
    void leftStage() override;

private:
    void build();
    void loadNext();
    void loadCover(UnitItem& item);
    void coverLoaded();
    void onTouch(const display::TouchEvent& touch);
    void onDownloadUnzipComplete();

    UnitController controller_;
    display::ScrollContainer* container_ = nullptr;
    std::deque<UnitItem*> queue_;
    UnitItem* loading_ = nullptr;
    UnitItem* lastTapped_ = nullptr;
    /// Ends with each cover load, so that a load dropped for the next one never arrives.
    Owner coverLoad_;
    Owner downloadWait_;
    Owner transitionWait_;
};

} // namespace oralnest
