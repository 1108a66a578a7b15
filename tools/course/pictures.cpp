/*
 * Paints the course's pictures and covers in memory from emoji, text and simple shapes, and
 * encodes them as PNG or JPEG. The public painters start from a transparent canvas and work from
 * back to front: ground, bubbles and panels first, then emoji and text. fitText and drawEmoji do
 * the sizing, so callers only give a box. Text needs a running QGuiApplication for its fonts.
 * Nothing here is random, so repeated calls with the same input and fonts paint the same shapes.
 */
#include "course/pictures.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace oralnest::course {

namespace {

// When a family is not installed Qt quietly substitutes another, so the pictures change without
// any error.
const QString emojiFamily = QStringLiteral("Noto Color Emoji");
const QString textFamily = QStringLiteral("Noto Sans CJK SC");

QFont font(const QString& family, qreal pixels, bool bold = false) {
    QFont f(family);
    // Qt takes whole pixel sizes above zero, so fractions are cut off and 1 is the floor.
    f.setPixelSize(std::max(1, int(pixels)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

/// Draws `text` centred in `box`, shrinking the font until it fits.
void fitText(QPainter& painter, const QRectF& box, const QString& text, const QFont& start,
             const QColor& colour, int flags = Qt::AlignCenter) {
    QFont f = start;
    const int wrap = flags & Qt::TextWordWrap;
    // A start of 28 tries 28, 26 and so on down to 10. If even that is too big, the text is drawn
    // at 10 and may run over the box; a start of 8 or less is used unmeasured.
    for (int size = f.pixelSize(); size > 8; size -= 2) {
        f.setPixelSize(size);
        // Measured in a very tall box, so wrapped text shows its full height instead of being
        // limited. Only the wrap flag matters here, as alignment does not change the size.
        const QRectF needed =
            QFontMetricsF(f).boundingRect(QRectF(0, 0, box.width(), 10000), wrap | Qt::AlignLeft, text);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    painter.setFont(f);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
}

/// Text with a soft dark shadow, readable on any of the books' colours.
void shadowedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& f) {
    // The shadow goes first, so that the white text covers it. Both boxes have the same size, so
    // both calls settle on the same font size.
    fitText(painter, box.translated(2, 3), text, f, QColor(0, 0, 0, 70));
    fitText(painter, box, text, f, Qt::white);
}

/// The smallest rectangle that holds every pixel that is not fully transparent.
QRect ink(const QImage& image) {
    // The bounds start inside out, so the first visible pixel sets all four and an untouched right
    // of -1 means that none was found. Both corners count as inside: a single pixel at (3, 5)
    // gives a rectangle 1 wide and 1 high. Rows are read as QRgb, so the image must have 32 bits
    // per pixel.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) > 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/// Emoji centred in `box`, as large as fits.
void drawEmoji(QPainter& painter, const QRectF& box, const QString& drawing) {
    // Colour emoji come as bitmaps of one size: draw at that size, then scale the result into the box.
    // Metrics of emoji with variation selectors are unreliable, so draw on a roomy canvas and crop to the
    // ink.
    const QFont f = font(emojiFamily, 109);
    const QFontMetricsF metrics(f);
    // Centred drawing leaves about two line heights free on either side and one above and below,
    // in case the glyphs reach past their metrics.
    QImage room(int(metrics.horizontalAdvance(drawing) + 4 * metrics.height()), int(3 * metrics.height()),
                QImage::Format_ARGB32_Premultiplied);
    room.fill(Qt::transparent);
    {
        // The inner block ends this painter before the canvas is read.
        QPainter p(&room);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(f);
        p.drawText(QRectF(room.rect()), Qt::AlignCenter, drawing);
    }
    const QImage glyphs = room.copy(ink(room));
    if (glyphs.isNull())
        return;
    // Ink of 100 by 50 in a box of 160 by 160 becomes 160 by 80, placed 40 below the box's top.
    const QSizeF fitted = QSizeF(glyphs.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, glyphs);
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be filled before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    return image;
}

// A radius of half the side turns a square into a disc, as the covers do. The pen and brush stay
// changed on the caller's painter.
void roundedPanel(QPainter& painter, const QRectF& box, qreal radius, const QBrush& brush) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(box, radius, radius);
}

/// Light bubbles over a coloured ground.
void bubbles(QPainter& painter, const QSize& size, int seed) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 7; ++i) {
        // Positions and sizes follow from the seed alone. Seed 3 on a 245 by 275 image gives k =
        // 14 for the first bubble, so radius 66 at (161, 182). The seed must not be negative,
        // since % keeps the sign and the radius could drop below zero.
        const int k = (seed * 37 + i * 53) % 97;
        const qreal r = 18 + (k % 5) * 12;
        painter.drawEllipse(QPointF((k * 29 + i * 71) % size.width(), (k * 13 + i * 41) % size.height()), r,
                            r);
    }
}

} // namespace

QImage drawPicture(const QString& drawing, bool opaque, int side) {
    QImage image = canvas(side, side);
    if (opaque)
        image.fill(Qt::white);
    QPainter painter(&image);
    // A side of 500 leaves a margin of 40 and a box of 420 for the emoji.
    const qreal margin = side * 0.08;
    drawEmoji(painter, QRectF(margin, margin, side - 2 * margin, side - 2 * margin), drawing);
    return image;
}

QImage bookCover(const Book& book, bool workbook) {
    const int width = 490, height = 550, band = 140;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, height);
    ground.setColorAt(0, book.colour.lighter(135));
    ground.setColorAt(1, book.colour);
    roundedPanel(painter, QRectF(0, 0, width, height), 24, ground);
    // The shift of 5 gives a book's workbook different bubbles from its textbook.
    bubbles(painter, image.size(), book.id + (workbook ? 5 : 0));
    if (workbook) {
        // Lined paper stripes tell the workbook from the textbook at a glance.
        painter.setPen(QPen(QColor(255, 255, 255, 60), 3));
        // The stripes run from 90 to 396, stopping above the band that starts at 410.
        for (int y = 90; y < height - band; y += 34)
            painter.drawLine(30, y, width - 30, y);
    }
    roundedPanel(painter, QRectF(0, height - band, width, band), 24, book.colour.darker(135));
    // Squares off the band's upper corners by filling as deep as their radius, so only the lower
    // ones stay round, matching the ground.
    painter.fillRect(QRectF(0, height - band, width, 24), book.colour.darker(135));

    roundedPanel(painter, QRectF(24, 22, 250, 52), 26, QColor(255, 255, 255, 230));
    fitText(painter, QRectF(34, 22, 230, 52),
            workbook ? QStringLiteral("练习 Workbook") : QStringLiteral("课本 Textbook"),
            font(textFamily, 28, true), book.colour.darker(160));
    drawEmoji(painter, QRectF(width - 104, 16, 80, 64), workbook ? QStringLiteral("📝") : QStringLiteral("📖"));

    roundedPanel(painter, QRectF(width / 2.0 - 110, 92, 220, 220), 110, QColor(255, 255, 255, 235));
    drawEmoji(painter, QRectF(width / 2.0 - 80, 122, 160, 160), book.mascot);
    shadowedText(painter, QRectF(20, 318, width - 40, 70), book.name, font(textFamily, 60, true));
    shadowedText(painter, QRectF(20, 384, width - 40, 34), book.english, font(textFamily, 28, true));
    return image;
}

QImage unitCover(const Book& book, const Unit& unit) {
    // The ground covers the whole image, but the disc, emoji and text are placed relative to
    // strip, which keeps the top 50 pixels free of them.
    const int width = 580, height = 240, strip = 50;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, strip, width, height);
    ground.setColorAt(0, book.colour.lighter(150));
    ground.setColorAt(1, book.colour.lighter(115));
    painter.fillRect(image.rect(), ground);
    bubbles(painter, image.size(), unit.id);
    roundedPanel(painter, QRectF(30, strip + 12, 166, 166), 83, QColor(255, 255, 255, 235));
    drawEmoji(painter, QRectF(50, strip + 32, 126, 126), unit.cover);
    const QString title = unit.name;
    // The title may wrap, so a long name first takes more lines and shrinks only when those
    // overflow the box.
    fitText(painter, QRectF(220, strip + 14, width - 240, 116), title, font(textFamily, 44, true),
            book.colour.darker(170), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
    fitText(painter, QRectF(220, strip + 134, 220, 40), book.name, font(textFamily, 24, true),
            book.colour.darker(140), Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage placeholderUnitCover() {
    // Size, strip and disc repeat the numbers in unitCover; change them together so that the two
    // covers stay aligned.
    const int width = 580, height = 240, strip = 50;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(0xE3, 0xEE, 0xF4));
    roundedPanel(painter, QRectF(30, strip + 12, 166, 166), 83, Qt::white);
    drawEmoji(painter, QRectF(55, strip + 37, 116, 116), QStringLiteral("📥"));
    fitText(painter, QRectF(220, strip + 30, 330, 60), QStringLiteral("点击下载"), font(textFamily, 44, true),
            QColor(0x29, 0x9E, 0xC3), Qt::AlignLeft | Qt::AlignVCenter);
    fitText(painter, QRectF(220, strip + 92, 330, 40), QStringLiteral("Tap to download"),
            font(textFamily, 28), QColor(0x55, 0x66, 0x70), Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage lettersPicture() {
    const int width = 480, height = 220;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> colours{QColor(0xFF, 0x70, 0x43), QColor(0xFF, 0xC1, 0x07), QColor(0x29, 0xB6, 0xF6),
                                QColor(0xAB, 0x47, 0xBC)};
    const QStringList letters{"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        const QRectF block(20 + i * 112, 20 + (i % 2) * 14, 96, 96);
        // Each block is turned about its own centre. Without the save and restore, the shifts and
        // rotations would add up from block to block.
        painter.save();
        painter.translate(block.center());
        painter.rotate(i % 2 ? 6 : -6);
        roundedPanel(painter, QRectF(-48, -48, 96, 96), 18, colours[i]);
        fitText(painter, QRectF(-48, -50, 96, 96), letters[i], font(textFamily, 72, true), Qt::white);
        painter.restore();
    }
    drawEmoji(painter, QRectF(20, 138, 70, 70), QStringLiteral("🐣"));
    // White on a transparent canvas, so the text needs a darker ground behind the picture to be
    // readable.
    fitText(painter, QRectF(100, 140, width - 110, 66), QStringLiteral("OralNest 口语小窝"),
            font(textFamily, 44, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage settingsIcon() {
    const int side = 48;
    QImage image = canvas(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font(QStringLiteral("Material Icons"), side));
    painter.setPen(Qt::white);
    // The code point lies in Unicode's private use area, so it has a shape only in the icon font;
    // a substitute font would not show this icon.
    painter.drawText(image.rect(), Qt::AlignCenter, QString(QChar(0xE8B8)));
    return image;
}

QImage tilePicture() {
    const int width = 245, height = 275;
    QImage image = canvas(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    roundedPanel(painter, QRectF(0, 0, width, height), 16, QColor(0x5E, 0xD0, 0xB9));
    bubbles(painter, image.size(), 3);
    drawEmoji(painter, QRectF(52, 50, 140, 140), QStringLiteral("📚"));
    return image;
}

QByteArray encodePicture(const QImage& image, const QString& fileName) {
    // The test is case-sensitive, and any name without this exact ending is encoded as PNG.
    const bool jpeg = fileName.endsWith(QLatin1String(".jpg"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (jpeg) {
        // JPEG cannot store alpha, so the image is first laid over white.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // save.
        QPainter(&flat).drawImage(0, 0, image);
        flat.save(&buffer, "JPEG", 88);
    } else {
        image.save(&buffer, "PNG");
    }
    return bytes;
}

} // namespace oralnest::course
