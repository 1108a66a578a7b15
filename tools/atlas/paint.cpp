/*
 * Holds the drawing helpers for the atlas and the other pictures. draw() sets up a transparent
 * image and a scaled painter, and the shape helpers paint on it in design units. Icons and emoji
 * take a longer way: they are rendered large as text, cropped to their ink, cached, and then
 * fitted into their box. loadFonts() has to run before the first icon, because it sets the family
 * name that icon() uses.
 */
#include "atlas/paint.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <cmath>
#include <map>

namespace oralnest::atlas {

namespace {

// Empty until loadFonts() has run.
QString iconFamily;

/// Renders the text large, crops it to what it inks, and keeps the result for later calls.
const QImage& inked(const QString& text, const QFont& font, QColor colour) {
    // Entries are never removed, and a std::map does not move them on insertion, so the returned
    // references stay valid.
    static std::map<QString, QImage> cache;
    // The pixel size is not part of the key, so a family must always come with the same size:
    // icon() uses 400 and emoji() 300. The colour includes its alpha.
    const QString key = font.family() + '\n' + text + '\n' + colour.name(QColor::HexArgb);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    QImage canvas(900, 600, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(0, 0, canvas.width(), canvas.height()), Qt::AlignCenter, text);
    painter.end();
    // Starts null and grows by one pixel at a time. If nothing is inked it stays null, and
    // QImage::copy then returns the whole clear canvas.
    QRect inkArea;
    for (int y = 0; y < canvas.height(); ++y) {
        // A pixel counts as ink above an alpha of 8 out of 255, so the faintest edge does not
        // widen the crop.
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(line[x]) > 8)
                inkArea |= QRect(x, y, 1, 1);
    }
    return cache[key] = canvas.copy(inkArea);
}

void fit(QPainter& painter, const QImage& picture, const QRectF& box) {
    // A null picture has no width, and the division below needs one.
    if (picture.isNull())
        return;
    // The smaller factor keeps the proportions and fits both sides: 300 x 200 in a 60 x 60 box
    // gives 0.2 and is drawn 60 x 40, centred.
    const double factor = std::min(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF size(picture.width() * factor, picture.height() * factor);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), picture);
    painter.restore();
}

} // namespace

QImage draw(double width, double height, const Drawing& drawing) {
    QImage image(int(std::lround(width * SCALE)), int(std::lround(height * SCALE)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on callers work in design units; with a SCALE of 2, an 80 x 80 drawing fills 160 x
    // 160 pixels.
    painter.scale(SCALE, SCALE);
    drawing(painter);
    return image;
}

// Like circle(), this leaves its pen and brush set on the painter, so code that draws a path
// afterwards has to set its own.
void roundRect(QPainter& painter, const QRectF& area, double radius, QColor fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
}

void roundFrame(QPainter& painter, const QRectF& area, double radius, QColor fill, QColor line,
                double thickness) {
    // A pen paints half its width on each side of the path, so the path moves inwards by that half
    // and the outer edge lies on the area. With radius 10 and thickness 4 the path has radius 8,
    // and the outer corner is 10 again.
    const double half = thickness / 2;
    painter.setPen(QPen(line, thickness));
    painter.setBrush(fill);
    painter.drawRoundedRect(area.adjusted(half, half, -half, -half), std::max(0.0, radius - half),
                            std::max(0.0, radius - half));
}

void circle(QPainter& painter, QPointF centre, double radius, QColor fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

void icon(QPainter& painter, const QString& name, const QRectF& box, QColor colour) {
    // The name is drawn as ordinary text, and the icon font replaces the whole word, such as
    // "face", by one glyph.
    QFont font(iconFamily);
    font.setPixelSize(400);
    fit(painter, inked(name, font, colour), box);
}

void emoji(QPainter& painter, const QString& text, const QRectF& box) {
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(300);
    // The glyphs bring their own colours; black just fills the argument and keeps the cache key
    // the same.
    fit(painter, inked(text, font, Qt::black), box);
}

void label(QPainter& painter, const QString& text, const QRectF& box, double size, QColor colour, bool bold,
           const QString& family) {
    QFont font(family.isEmpty() ? QStringLiteral("Noto Sans CJK SC") : family);
    // Pixel sizes are whole numbers here, so 22.4 becomes 22. Unlike icons, a label is not shrunk
    // to its box, and the caller must choose a size that fits.
    font.setPixelSize(int(std::lround(size)));
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void star(QPainter& painter, const QRectF& box, QColor fill, QColor line) {
    QPainterPath path;
    // The lower points reach just 0.81 of the outer radius down, so the star is moved down by 4%
    // of the height to look centred.
    const QPointF centre = box.center() + QPointF(0, box.height() * 0.04);
    const double outer = std::min(box.width(), box.height()) * 0.5, inner = outer * 0.48;
    for (int point = 0; point < 10; ++point) {
        // Ten corners, 36 degrees apart from the top; even ones are the tips and odd ones the
        // notches.
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double radius = point % 2 ? inner : outer;
        const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        point ? path.lineTo(at) : path.moveTo(at);
    }
    // Joins the last notch to the first tip, so the outline has a round join there too.
    path.closeSubpath();
    painter.setPen(QPen(line, outer * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// Needs a running QGuiApplication, which Qt's font database depends on.
void loadFonts() {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    // If the file cannot be loaded the list is empty, and the usual family name is used in case
    // the font is installed on the system.
    iconFamily = QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Material Icons"));
}

} // namespace oralnest::atlas
