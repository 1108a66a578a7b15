#pragma once

#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "shell/texture_manager.h"

#include <QString>

#include <functional>
#include <memory>

namespace oralnest {

/// A form's red message line. On the coloured screens the red text stands on a light rounded band, which
/// shows only while there is a message.
class FormMessage : public display::Sprite {
public:
    static constexpr double SIZE = 30;
    static constexpr double HEIGHT = 56;

    /// `y` is the line's top in design units; it spans the design width.
    explicit FormMessage(double y);

    void setText(const QString& text);
    const QString& text() const { return field_->text(); }

private:
    display::Sprite* band_;
    display::TextField* field_;
};

/// The pieces that the account screens share: skins, the header with its back button, form inputs,
/// buttons and texts, all in design units.
struct AccountUi {
    static constexpr double FIELD_WIDTH = 460, FIELD_HEIGHT = 68;
    static constexpr double FIELD_X = (640 - FIELD_WIDTH) / 2;
    static inline const QColor MESSAGE_RED = QColor(0xFD576E);

    /// A skin of the atlas stretched in its middle, its rounded borders kept.
    static std::unique_ptr<SkinImage> skin(const QString& name);
    /// The "back" icon on a transparent 130 x 90 area; a tap on it calls `onTap`.
    static std::unique_ptr<display::Sprite> backButton(const Owner& owner, std::function<void()> onTap);
    /// A 640 x 90 header titled in white, bold, 36, with the back button at its left; transparent when
    /// `background` is empty.
    static std::unique_ptr<display::Header>
    header(const QString& title, std::unique_ptr<display::Sprite> back, const QString& background = {});
    /// Lays the page of the profile and the class joining on `screen`, scaled to the design canvas: the light
    /// grey background at half opacity and the green header with the back button.
    static void greyPage(display::Sprite& screen, const QString& title, std::function<void()> onBack);
    /// A one-line input on "input-bg", 460 x 68 at text size 30.
    static std::unique_ptr<display::TextInput> input(const QString& prompt, double y, bool password = false);
    /// A 460 x 68 button with a 30-point label.
    static std::unique_ptr<display::Button> button(const QString& label, double y, const QString& skinName,
                                                   QColor labelColour = Qt::white);
    /// A line of text across the design width, centred.
    static std::unique_ptr<display::TextField> line(const QString& text, double y, double size,
                                                    QColor colour);

    AccountUi() = delete;
};

} // namespace oralnest
