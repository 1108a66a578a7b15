#pragma once

#include "platform/display/button.h"
#include "platform/display/sprite.h"

#include <QRectF>
#include <QString>

#include <memory>

namespace oralnest {

/// What the popups, the toast and the overlays share of the UI kit: their buttons and the height of a sheet
/// over the whole design area.
class PopupSkin {
public:
    /// The buttons of popups, label size 30: white on dark green for the action a popup suggests, black on a
    /// bordered white face for the other choice. `frame` is the button's place and size in the panel.
    static std::unique_ptr<display::Button> greenButton(const QString& label, const QRectF& frame);
    static std::unique_ptr<display::Button> borderedButton(const QString& label, const QRectF& frame);

    /// 920 + offetHeight, and 40 more on an iPhone of system 7 or 8.
    static double sheetHeight();

    PopupSkin() = delete;
};

} // namespace oralnest
