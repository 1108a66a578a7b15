/*
 * Collects the sizes, colours and texture names of the workbook screens in one class of static
 * members. Many texture names refer to TextureManager's constants, while a last group is spelled
 * out here as text.
 */
#pragma once

#include "shell/texture_manager.h"

#include <QRgb>
#include <QString>

#include <array>

namespace oralnest {

/// The workbook side's table of layout constants and texture names, a companion of `UiManager` and
/// `TextureManager`. Its `font` is deliberately empty: texts formatted with it take the text renderer's
/// default font.
class UIManager {
public:
    // The constexpr members are implicitly inline, so they need no definition in a source file and
    // can be used in other constant expressions.
    static constexpr int WIDTH = 640, HEIGHT = 920;
    static constexpr int GAP = 20;
    static constexpr int HEAD_HEIGHT = 90, MENU_HEIGHT = 90, SUB_HEADER_HEIGHT = 50;
    static constexpr int FONT_SIZE_MAX = 64, FONT_SIZE_BIG = 36, FONT_SIZE_NORMAL = 30, FONT_SIZE_SMALL = 24;
    // Equals HEAD_HEIGHT plus SUB_HEADER_HEIGHT, 90 + 50; nothing ties them together, so a change
    // to one of those does not move this value.
    static constexpr int CONTAINER_Y = 140;
    static constexpr int TILTE_HEIGHT = 80;
    // Written as RRGGBB with a zero alpha byte: GREEN is red 26, green 187, blue 155. QColor(QRgb)
    // ignores the alpha and gives an opaque colour, but QColor::fromRgba would make it fully
    // transparent.
    static constexpr QRgb RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x1ABB9B, BLACK = 0x000000;
    // At 24 frames a second a frame lasts about 42 ms, at 12 about 83 ms.
    static constexpr int FRAME_RATE_NOMAL = 24, FRAME_RATE_LOW = 12;

    static inline const QString font;

    // The UI atlas's names that the workbook screens use, under the same constants.
    static inline const QString& RECT_GREEN_DARK = TextureManager::RECT_GREEN_DARK;
    static inline const QString& RECT_GREEN_LIGHT = TextureManager::RECT_GREEN_LIGHT;
    static inline const QString& RECT_GRAY_LIGHT = TextureManager::RECT_GRAY_LIGHT;
    static inline const QString& RECT_GRAY_DARK = TextureManager::RECT_GRAY_DARK;
    static inline const QString& RECT_WHITE = TextureManager::RECT_WHITE;
    static inline const QString& RECT_WHITE_BORDER = TextureManager::RECT_WHITE_BORDER;
    static inline const QString& RECT_WHITE_ROUND = TextureManager::RECT_WHITE_ROUND;
    static inline const QString& RECT_WHITE_ROUND_BORDER = TextureManager::RECT_WHITE_ROUND_BORDER;
    static inline const QString& RECT_BLACK = TextureManager::RECT_BLACK;
    static inline const QString& RECT_BLACK_ROUND = TextureManager::RECT_BLACK_ROUND;
    static inline const QString& ITEM_GRAY_DARK = TextureManager::ITEM_GRAY_DARK;
    static inline const QString& ITEM_GRAY_LIGHT = TextureManager::ITEM_GRAY_LIGHT;
    static inline const QString& BACK = TextureManager::BACK;
    // Named differently from its source because BLUE is already the colour constant in this class.
    static inline const QString& BLUE_BG = TextureManager::BLUE;
    static inline const QString& INPUT_BG = TextureManager::INPUT_BG;
    static inline const QString& LOCK = TextureManager::LOCK;
    static inline const QString& MIG = TextureManager::MIG;
    static inline const QString& PAUSE = TextureManager::PAUSE;
    static inline const QString& PLAY_GREEN = TextureManager::PLAY_GREEN;
    static inline const QString& DRILL = TextureManager::DRILL;
    static inline const QString& DOWN_ARROW = TextureManager::DOWN_ARROW;
    static inline const QString& ARROW_HOME_ITEM = TextureManager::ARROW_HOME_ITEM;
    static inline const QString& PRACTICE__ICON = TextureManager::PRACTICE__ICON;
    static inline const QString& PRACTICE_PAGE_ICON = TextureManager::PRACTICE_PAGE_ICON;
    static inline const QString& PRACTICE_BG = TextureManager::PRACTICE_BG;
    static inline const QString& LOAD_ICON = TextureManager::LOAD_ICON;
    static inline const QString& LOGIN_HS = TextureManager::LOGIN_HS;
    static inline const QString& UNIT_TAB_BUTTON = TextureManager::UNIT_TAB_BUTTON;
    static inline const QString& UNIT_DOWN = TextureManager::UNIT_DOWN;
    static inline const QString& BUTTON = TextureManager::BUTTON;

    // Names that no screen asks for; the atlas need not hold them.
    static inline const QString CLASS_PNG = QStringLiteral("icon-class");
    // Spelled out rather than bound to a TextureManager constant, so a name changed there does not
    // reach this one.
    static inline const QString GREEN_BG = QStringLiteral("rect-green-dark");
    static inline const QString LEFT_PNG = QStringLiteral("back");
    static inline const QString WHRITE_BG = QStringLiteral("rect-white");
    static inline const QString GREEN_BAR = QStringLiteral("greenBar");
    static inline const QString YELLOW_BAR = QStringLiteral("yellowBar");
    static inline const QString RED_BAR = QStringLiteral("redBar");
    static inline const QString BLUE_BAR = QStringLiteral("blueBar");
    // Index 0 is green, 1 yellow, 2 red and 3 blue. The array copies the four strings when it is
    // initialised, so it has to stay below them: these members are initialised in the order of
    // their definitions.
    static inline const std::array<QString, 4> colorBarAry{GREEN_BAR, YELLOW_BAR, RED_BAR, BLUE_BAR};

    UIManager() = delete;
};

} // namespace oralnest
