#pragma once

#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/html.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "platform/display/touch.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oralnest {

class Menu;
class UiController;

/// The app's UI kit: the 640 x 920 design canvas and the device's measure of it, fonts and the HTML style
/// sheet, the factories of texts, buttons and headers, the tap and swipe tests, the launch image, the bottom
/// menu's show and hide, and the user header with the synchronisation button.
///
/// Every screen, popup layer and overlay scales itself by `scale` and lays out in design units; a full-screen
/// height is 920 + `offetHeight`.
class UiManager {
public:
    static constexpr int WIDTH = 640, HEIGHT = 920;
    static constexpr int GAP = 20;
    static constexpr int HEAD_HEIGHT = 90, MENU_HEIGHT = 90, SUB_HEADER_HEIGHT = 50;
    static constexpr int CONTAINER_Y = 140;
    static constexpr int UNIT_TITLE_HEIGHT = 130;
    static constexpr int FONT_SIZE_MAX = 64, FONT_SIZE_BIG = 36, FONT_SIZE_NORMAL = 30, FONT_SIZE_SMALL = 24;
    static constexpr QRgb RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x1ABB9B, QX_COLOR = 0x2B9EC4;
    static constexpr int FRAME_RATE_NOMAL = 24, FRAME_RATE_LOW = 12;
    static inline const QString LABEL_STR = QStringLiteral("题目录音 ");
    static inline const QString EN_FONT = QStringLiteral("Arial");
    /// The swipe threshold of `isMove`, in stage pixels.
    static inline double coefficient = 150;

    // Set by `init`.
    static inline int enabledWidth = WIDTH, enabledHeight = HEIGHT;
    static inline double scale = 1;
    static inline int offetHeight = 0;
    static inline QString font;

    /// What the kit needs of the navigator: the current screen's id, and a change of screen by id, with the
    /// class of the screens registered as shared. Tests may put others in their place.
    static std::function<QString()> currentScreen;
    static std::function<void(const QString& screenId)> gotoScreen;

    /// Keeps the stage, sets the font, measures the canvas, builds the style sheet, puts the bottom menu on
    /// the stage (hidden) and makes the user header's controller.
    static void init(display::Stage& stage);
    /// The canvas metrics alone, for a stage of that many pixels.
    static void measure(int stageWidth, int stageHeight);
    static display::Stage* stage();

    /// The HTML classes of the app's texts.
    static const display::StyleSheet& style();
    /// Escapes a text from a server or a package before it is placed into HTML.
    static QString escape(const QString& text) { return text.toHtmlEscaped(); }

    /// A word-wrapping text. Position and size apply only when not 0. With `useCss` it is styled by
    /// `style` and the colour, size, boldness and alignment do not apply.
    static std::unique_ptr<display::TextField>
    getTextField(const QString& text = {}, double x = 0, double y = 0, double width = 0, double height = 0,
                 QColor color = Qt::black, double size = 24, bool bold = false, bool isHtml = false,
                 bool useCss = false, const QString& align = "left",
                 const std::optional<QString>& font = std::nullopt);
    /// A button with the label in (`font`, `size`, `color`). Position and size apply only when not 0;
    /// without skins it is an invisible area.
    static std::unique_ptr<display::Button> getButton(const QString& label = {}, double x = 0, double y = 0,
                                                      double width = 0, double height = 0,
                                                      QColor color = Qt::black, double size = 24,
                                                      std::unique_ptr<display::Sprite> defaultSkin = {},
                                                      std::unique_ptr<display::Sprite> downSkin = {});
    /// A one-line text input on `skin` (padded 25 left and 15 at the top), its prompt in grey 0xCCCCCC.
    /// Position and size apply only when not 0. `color` is accepted and ignored: what is typed is black.
    static std::unique_ptr<display::TextInput> getTextInput(std::unique_ptr<display::Sprite> skin,
                                                            double x = 0, double y = 0, double width = 0,
                                                            double height = 0, QColor color = Qt::black,
                                                            double size = 24, const QString& prompt = {},
                                                            int maxChars = 15, bool isPassword = false);
    /// A 640 x 90 header on `skin`, with the title when it is not empty; margins 20 left and 40 right,
    /// gap 20.
    static std::unique_ptr<display::Header>
    getCommonHeader(std::unique_ptr<display::Sprite> skin, const QString& title = {},
                    const std::optional<display::TextFormat>& format = {},
                    std::vector<std::unique_ptr<display::Sprite>> leftItems = {},
                    std::vector<std::unique_ptr<display::Sprite>> rightItems = {});
    /// The header of the textbook screens with the synchronisation button (see user_header.cpp).
    static std::unique_ptr<display::Header> getUserHeader();

    /// True when this event ends a tap on `target`: a touch that ended less than 20 units (of the target's
    /// own coordinates) from where it began.
    static bool isClick(const display::Sprite& target, const display::TouchEvent& event);
    /// "right", "left" or "" at the end of a touch begun on `target`.
    static QString isMove(const display::Sprite& target, const display::TouchEvent& event);

    /// The launch image over everything, until `hideLanding` slides it away.
    static void showLanding(display::Sprite& nativeStage);
    static void hideLanding();
    static display::Sprite* landing();

    static bool isIOS();
    static bool isAndroid();
    static bool isIOS7();
    static bool isIOS8();

    /// The style class of a score: "red" below 60, "orange" below 80, "green" up to 100, none otherwise.
    static std::optional<QString> getScoreColor(int score);

    /// Fades the bottom menu in, its tab chosen by the current screen; a running hide fade is cancelled.
    static void showMenu(bool unused = false);
    /// Fades the bottom menu out and hides it.
    static void hideMenu();
    static Menu* menu();
    static UiController& controller();

    UiManager() = delete;
};

} // namespace oralnest
