#pragma once

#include "workbook/play_item.h"

namespace oralnest::workbook {

/// Replays the pupil's own recording of a question. It stays invisible until the question has a recording:
/// the page finds a stored row, or "END_RECORD" names the question.
class UserPlayItem : public PlayItem {
public:
    static inline const QString ID = QStringLiteral("UserPlayItem");

    UserPlayItem();
    /// Hides every picture, so that the button can be neither seen nor touched.
    void init() { hidePictures(); }
    void destory() override;
    /// Whether any picture shows.
    bool showing() const { return !shownPicture().isEmpty(); }
};

} // namespace oralnest::workbook
