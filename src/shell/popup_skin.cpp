#include "shell/popup_skin.h"

#include "platform/display/shapes.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace oralnest {

namespace {

/// Drawn skins are painted at this many pixels per design unit, sharp on a 1080-wide screen.
constexpr double PIXELS = 3;

const QColor GREEN_DARK(0x1A, 0xBB, 0x9B);
const QColor GREEN_LIGHT(0x4C, 0xD3, 0xB6);

struct Drawing {
    QSizeF size;
    std::function<void(QPainter&, QRectF)> paint;
};

void roundRect(QPainter& painter, QRectF area, double radius, QColor fill, QColor border = Qt::transparent,
               double borderWidth = 0) {
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : Qt::NoPen);
    painter.setBrush(fill);
    const double inset = borderWidth / 2;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
}

/// A button: a pill with a soft shadow below, so that it looks pressable.
Drawing button(QColor face, QColor border, QColor shadow) {
    return {{320, 68}, [=](QPainter& p, QRectF area) {
                const QRectF body = area.adjusted(0, 0, 0, -4 * PIXELS);
                roundRect(p, body.translated(0, 4 * PIXELS), 30 * PIXELS, shadow);
                roundRect(p, body, 30 * PIXELS, face, border, border.alpha() ? 3 * PIXELS : 0);
            }};
}

const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table{
        {"rect-black", {{50, 50}, [](QPainter& p, QRectF a) { p.fillRect(a, Qt::black); }}},
        {"rect-green-dark", {{50, 50}, [](QPainter& p, QRectF a) { p.fillRect(a, GREEN_DARK); }}},
        {"rect-white-round",
         {{50, 50}, [](QPainter& p, QRectF a) { roundRect(p, a, 10 * PIXELS, Qt::white); }}},
        {"btn-bg-green-dark", button(GREEN_DARK, Qt::transparent, QColor(0x12, 0x8C, 0x74))},
        {"btn-bg-green-light", button(GREEN_LIGHT, Qt::transparent, QColor(0x12, 0x8C, 0x74))},
        {"btn-bg-border-light", button(Qt::white, GREEN_DARK, QColor(0xD6, 0xEF, 0xE9))},
        {"btn-bg-border-dark", button(QColor(0xE4, 0xF7, 0xF2), GREEN_DARK, QColor(0xD6, 0xEF, 0xE9))},
        {"input-bg",
         {{460, 68},
          [](QPainter& p, QRectF a) {
              roundRect(p, a, 14 * PIXELS, QColor(0xF6, 0xF8, 0xF8), QColor(0xC9, 0xD6, 0xD3), 2 * PIXELS);
          }}},
        {"progress-bg",
         {{100, 44},
          [](QPainter& p, QRectF a) {
              roundRect(p, a, 22 * PIXELS, QColor(0xE9, 0xEE, 0xED), QColor(0xCF, 0xD8, 0xD6), 2 * PIXELS);
          }}},
        {"progress-left",
         {{18, 44},
          [](QPainter& p, QRectF a) {
              QPainterPath path;
              path.addRoundedRect(a.adjusted(0, 0, a.width(), 0), 18 * PIXELS, 18 * PIXELS);
              p.fillPath(path, GREEN_DARK);
          }}},
        {"progress-right",
         {{18, 44},
          [](QPainter& p, QRectF a) {
              QPainterPath path;
              path.addRoundedRect(a.adjusted(-a.width(), 0, 0, 0), 18 * PIXELS, 18 * PIXELS);
              p.fillPath(path, GREEN_DARK);
          }}},
        {"loadingImg",
         {{108, 89},
          [](QPainter& p, QRectF a) {
              // Twelve dots round a circle, from faint to full, so that turning reads as waiting.
              const QPointF centre = a.center();
              const double radius = std::min(a.width(), a.height()) / 2 - 9 * PIXELS;
              p.setPen(Qt::NoPen);
              for (int dot = 0; dot < 12; ++dot) {
                  const double angle = dot * M_PI / 6;
                  QColor colour = GREEN_DARK;
                  colour.setAlphaF(0.15 + 0.85 * dot / 11.0);
                  p.setBrush(colour);
                  const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
                  const double size = (4 + 4 * dot / 11.0) * PIXELS;
                  p.drawEllipse(at, size, size);
              }
          }}},
    };
    return table;
}

display::Texture drawn(const Drawing& drawing) {
    display::Bitmap bitmap(int(drawing.size.width() * PIXELS), int(drawing.size.height() * PIXELS));
    bitmap.paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.paint(painter, QRectF(QPointF(0, 0), drawing.size * PIXELS));
    });
    return bitmap.texture();
}

display::Texture drawnTexture(const QString& name) {
    static std::map<QString, display::Texture> cache;
    auto found = cache.find(name);
    if (found == cache.end())
        found = cache.emplace(name, drawn(drawings().at(name))).first;
    return found->second;
}

bool fromAtlas(const QString& name) {
    return TextureManager::ready() && TextureManager::has(name);
}

} // namespace

std::unique_ptr<display::Sprite> PopupSkin::scale9(const QString& name, const QRectF& grid) {
    if (fromAtlas(name))
        return TextureManager::getScale9Image(name, grid);
    return std::make_unique<SkinImage>(drawnTexture(name), grid, PIXELS);
}

std::unique_ptr<display::Sprite> PopupSkin::image(const QString& name) {
    if (fromAtlas(name))
        return TextureManager::getImage(name);
    auto image = std::make_unique<display::Image>(drawnTexture(name));
    const QSizeF size = sizeOf(name);
    image->setSize(size.width(), size.height());
    return image;
}

QSizeF PopupSkin::sizeOf(const QString& name) {
    return fromAtlas(name) ? TextureManager::sizeOf(name) : drawings().at(name).size;
}

namespace {

const QRectF BUTTON_GRID(30, 0, 260, 68);
constexpr double BUTTON_LABEL_SIZE = 30;

std::unique_ptr<display::Button> popupButton(const QString& label, const QRectF& frame, const QString& normal,
                                             const QString& pressed, QColor labelColour) {
    auto button = std::make_unique<display::Button>(display::ButtonOptions{
        .label = label,
        .format = {.size = BUTTON_LABEL_SIZE, .color = labelColour, .align = display::Align::Center},
        .defaultSkin = PopupSkin::scale9(normal, BUTTON_GRID),
        .downSkin = PopupSkin::scale9(pressed, BUTTON_GRID),
        .width = frame.width(),
        .height = frame.height(),
    });
    button->setPosition(frame.x(), frame.y());
    return button;
}

} // namespace

std::unique_ptr<display::Button> PopupSkin::greenButton(const QString& label, const QRectF& frame) {
    return popupButton(label, frame, TextureManager::BTN_BG_GREEN_DARK, TextureManager::BTN_BG_GREEN_LIGHT,
                       Qt::white);
}

std::unique_ptr<display::Button> PopupSkin::borderedButton(const QString& label, const QRectF& frame) {
    return popupButton(label, frame, TextureManager::BTN_BG_BORDER_LIGHT, TextureManager::BTN_BG_BORDER_DARK,
                       Qt::black);
}

display::Canvas PopupSkin::canvas() {
    const display::Stage* stage = display::Stage::current();
    return stage ? stage->canvas() : display::Canvas{};
}

bool PopupSkin::isIOS7Or8() {
    return UiManager::isIOS7() || UiManager::isIOS8();
}

double PopupSkin::sheetHeight() {
    return display::Canvas::HEIGHT + canvas().offetHeight + (isIOS7Or8() ? 40 : 0);
}

} // namespace oralnest
