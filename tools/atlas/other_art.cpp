/*
 * Draws the animation frames, launch images, default avatar and default cover with the helpers of
 * paint.h. Frames, avatar and cover go through draw(), which takes design units and enlarges them
 * by SCALE. Launch images are painted directly, because their size is given in real pixels. Each
 * frame depends on its number alone, so the frames can be drawn in any order.
 */
#include "atlas/paint.h"
#include "atlas/ui_art.h"
#include "shell/texture_names.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace oralnest::atlas {

namespace c = colour;

namespace {

/// The loading overlay's picture: a ring of twelve dots whose brightest dot goes round once in 24 frames.
QImage loadingFrame(int frame) {
    return draw(120, 120, [=](QPainter& p) {
        circle(p, {60, 60}, 58, QColor(255, 255, 255, 40));
        // Converting the count to double keeps the division from rounding down to 0.
        const double turn = frame / double(ORALNEST_LOADING_FRAMES);
        for (int dot = 0; dot < 12; ++dot) {
            // The angle grows clockwise from the top, since x uses the sine and y the negated
            // cosine.
            const double angle = 2 * M_PI * (dot / 12.0 + turn);
            // Dot 11 sits just behind the head and gets 1/12; dot 1, just ahead of it, gets 11/12
            // and is the end of the trail.
            const double age = std::fmod(12 - dot, 12.0) / 12.0; // 0 for the head, growing along the trail
            QColor shade = dot == 0 ? c::yellow : c::white;
            // Opacity falls from 1 to about 0.27 at dot 1, while the radius below shrinks from 8
            // to about 4.3.
            shade.setAlphaF(1 - 0.8 * age);
            const double radius = 8 - 4 * age;
            circle(p, QPointF(60, 60) + QPointF(std::sin(angle), -std::cos(angle)) * 40, radius, shade);
        }
    });
}

/// The evaluating animation laid over a record button: a bright comet running round the 80 x 80 button
/// while three dots below it pulse in turn.
QImage auditFrame(int frame) {
    return draw(80, 80, [=](QPainter& p) {
        const QRectF ring(4, 4, 72, 72);
        // The head runs clockwise from the top; the tail fades out behind it.
        const double head = 90 - frame * 30.0;
        // The gradient runs counterclockwise from the head, which is the side the comet has just
        // left.
        QConicalGradient tail(ring.center(), head);
        tail.setColorAt(0, c::yellow);
        QColor faded = c::yellow;
        faded.setAlpha(0);
        // The colour is gone after 100 degrees, the same length as the arc drawn below; the two
        // numbers belong together.
        tail.setColorAt(100 / 360.0, faded);
        tail.setColorAt(1, faded);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(tail), 6, Qt::SolidLine, Qt::FlatCap));
        // drawArc takes sixteenths of a degree, and a positive span runs counterclockwise.
        p.drawArc(ring, int(std::lround(head * 16)), 100 * 16);
        // 36 is half the ring's width, which puts the head on the arc; the sine is negated because
        // y grows downwards.
        circle(p, ring.center() + QPointF(std::cos(head * M_PI / 180), -std::sin(head * M_PI / 180)) * 36,
               4.5, c::yellow);
        for (int dot = 0; dot < 3; ++dot) {
            const bool lit = frame % 3 == dot;
            circle(p, QPointF(28 + dot * 12, 66), lit ? 4.5 : 3, lit ? c::white : QColor(255, 255, 255, 150));
        }
    });
}

} // namespace

// The names are a prefix and the frame number from 0, without leading zeros. Whoever plays the
// frames must order them by number, since by text "10" comes before "2".
std::vector<std::pair<QString, QImage>> drawAnimationFrames() {
    std::vector<std::pair<QString, QImage>> frames;
    for (int frame = 0; frame < ORALNEST_LOADING_FRAMES; ++frame)
        frames.emplace_back(QStringLiteral(ORALNEST_LOADING_PREFIX) + QString::number(frame),
                            loadingFrame(frame));
    for (int frame = 0; frame < ORALNEST_AUDIT_FRAMES; ++frame)
        frames.emplace_back(QStringLiteral(ORALNEST_AUDIT_PREFIX) + QString::number(frame),
                            auditFrame(frame));
    return frames;
}

QImage drawLaunchImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The gradient is in pixels and is painted before the painter is scaled; after p.scale it
    // would be stretched with everything else.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, c::greenLight);
    sky.setColorAt(1, c::green);
    p.fillRect(image.rect(), sky);
    // Everything is laid out on a 640-wide design and scaled to the picture's width.
    const double unit = width / 640.0;
    p.scale(unit, unit);
    // The height in design units: 1280 x 1920 has a unit of 2 and gives 960, while 640 x 1136
    // gives 1136. Placing things by a share of it keeps the layout balanced on taller pictures.
    const double h = height / unit;
    circle(p, {120, h * 0.18}, 60, QColor(255, 255, 255, 35));
    circle(p, {540, h * 0.30}, 90, QColor(255, 255, 255, 30));
    circle(p, {90, h * 0.80}, 110, QColor(255, 255, 255, 25));
    // The face, the bubble and the texts are placed from this point, so they move together when
    // the height changes.
    const QPointF centre(320, h * 0.42);
    circle(p, centre, 130, QColor(255, 255, 255, 60));
    circle(p, centre, 110, c::white);
    emoji(p, QStringLiteral("🐣"), QRectF(centre.x() - 70, centre.y() - 70, 140, 140));
    QPainterPath bubble;
    // The same rectangle as the "ABC" label below, which is centred in it.
    bubble.addRoundedRect(QRectF(centre.x() + 70, centre.y() - 170, 150, 70), 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(c::white);
    p.drawPath(bubble);
    label(p, QStringLiteral("ABC"), QRectF(centre.x() + 70, centre.y() - 170, 150, 70), 34, c::orange, true,
          "DejaVu Sans");
    label(p, QStringLiteral("OralNest"), QRectF(0, centre.y() + 150, 640, 90), 64, c::white, true,
          "DejaVu Sans");
    label(p, QStringLiteral("听 · 说 · 读"), QRectF(0, centre.y() + 240, 640, 60), 34, c::white, false);
    return image;
}

// The paler circle beneath shows as a rim 8 wide around the smaller one.
QImage drawDefaultAvatar() {
    return draw(200, 200, [](QPainter& p) {
        circle(p, {100, 100}, 100, c::greenPale);
        circle(p, {100, 100}, 92, c::greenLight);
        icon(p, QStringLiteral("face"), QRectF(36, 36, 128, 128), c::white);
    });
}

QImage drawDefaultCover() {
    return draw(150, 200, [](QPainter& p) {
        roundRect(p, QRectF(0, 0, 150, 200), 10, c::green);
        // The spine has square corners and covers the rounded ones on the left; the title's box
        // starts at 16 to be centred beside it.
        roundRect(p, QRectF(0, 0, 16, 200), 0, c::greenDeep);
        roundRect(p, QRectF(30, 24, 104, 100), 10, c::white);
        emoji(p, QStringLiteral("📘"), QRectF(44, 34, 76, 80));
        label(p, QStringLiteral("English"), QRectF(16, 134, 134, 40), 22, c::white, true, "DejaVu Sans");
    });
}

} // namespace oralnest::atlas
