#pragma once

#include "platform/display/button.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>

namespace oralnest {

/// The skins of popups, toasts and overlays: the UI atlas's region when the atlas is loaded, else the same
/// shape drawn here, so that these views also work before the atlas exists and in tests without it.
class PopupSkin {
public:
    /// A stretchable skin of the region, sized in design units; `grid` is its centre grid in design units.
    static std::unique_ptr<display::Sprite> scale9(const QString& name, const QRectF& grid);
    /// A picture of the region at its own design size.
    static std::unique_ptr<display::Sprite> image(const QString& name);
    /// The design size of a region.
    static QSizeF sizeOf(const QString& name);

    /// The buttons of popups, label size 30: white on dark green for the action a popup suggests, black on a
    /// bordered white face for the other choice. `frame` is the button's place and size in the panel.
    static std::unique_ptr<display::Button> greenButton(const QString& label, const QRectF& frame);
    static std::unique_ptr<display::Button> borderedButton(const QString& label, const QRectF& frame);

    /// The design canvas of the app's window (the default canvas while there is none).
    static display::Canvas canvas();
    /// Whether the OS text names an iPhone of system 7 or 8, whose full-screen sheets are 40 units taller.
    static bool isIOS7Or8();
    /// The height of a sheet over the whole design area: 920 + offetHeight, 40 more on those iPhones.
    static double sheetHeight();

    PopupSkin() = delete;
};

} // namespace oralnest
