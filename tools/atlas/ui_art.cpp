/*
 * Draws the regions of the UI atlas from shapes, icon glyphs and emoji. uiMakers() fills a table
 * from region name to a function that draws that region, and the small helpers before it are the
 * shared shapes those functions call with their sizes and colours. drawUiRegions() goes through
 * the name list ORALNEST_UI_TEXTURES, runs the maker found for each name and then appends the
 * frames of the progress ring. A maker runs when its name is asked for, so a table entry that the
 * list does not name costs no drawing. Sizes are in design units, save where a finished image is
 * scaled.
 */
#include "atlas/ui_art.h"

#include "atlas/paint.h"
#include "shell/texture_names.h"

#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace oralnest::atlas {

namespace c = colour;

namespace {

using Maker = std::function<QImage()>;

// The fill reaches all four edges without a border or rounding, so the picture can be stretched to
// any size without a visible seam.
QImage solid(QColor fill) {
    return draw(50, 50, [=](QPainter& p) { p.fillRect(QRectF(0, 0, 50, 50), fill); });
}

QImage rounded(double w, double h, double radius, QColor fill) {
    return draw(w, h, [=](QPainter& p) { roundRect(p, QRectF(0, 0, w, h), radius, fill); });
}

QImage framed(double w, double h, double radius, QColor fill, QColor line, double thickness = 2) {
    return draw(w, h, [=](QPainter& p) { roundFrame(p, QRectF(0, 0, w, h), radius, fill, line, thickness); });
}

/// A list row: a fill with a hairline along its bottom edge.
QImage row(QColor fill, QColor line) {
    return draw(50, 50, [=](QPainter& p) {
        p.fillRect(QRectF(0, 0, 50, 50), fill);
        // The line takes y 48.5 to 50, which is 3 whole pixels at SCALE 2. It lies in the bottom 5
        // units, outside the (5, 5, 40, 40) grid, so stretching the row's middle leaves its
        // thickness alone.
        p.fillRect(QRectF(0, 48.5, 50, 1.5), line);
    });
}

/// A glyph on a round badge: the icons of the settings rows and of the menu-like places.
QImage badge(double side, QColor fill, const QString& glyph, double glyphPart = 0.58) {
    // The badge is a square with corners of 28 % of its side, not a circle: a side of 44 gives a
    // radius of 12.32. The glyph is always white, so the fill has to be dark or strong enough to
    // carry it.
    return draw(side, side, [=](QPainter& p) {
        roundRect(p, QRectF(0, 0, side, side), side * 0.28, fill);
        // The part of the side that the glyph leaves free is split evenly. For side 44 and part
        // 0.58 the inset is 44 * 0.42 / 2 = 9.24, which leaves a glyph box of 25.52.
        const double inset = side * (1 - glyphPart) / 2;
        icon(p, glyph, QRectF(inset, inset, side - 2 * inset, side - 2 * inset), c::white);
    });
}

/// A glyph alone.
QImage glyph(double w, double h, const QString& name, QColor colour, double margin = 0) {
    // The margin is taken off on both sides, so 44 x 44 with a margin of 2 leaves the glyph a 40 x
    // 40 box. A margin of half the side or more would leave no box at all.
    return draw(w, h, [=](QPainter& p) {
        icon(p, name, QRectF(margin, margin, w - 2 * margin, h - 2 * margin), colour);
    });
}

/// A round button with a glyph in it, with a soft ring so that it reads as pressable.
QImage roundButton(double side, QColor fill, const QString& name, QColor glyphColour = c::white,
                   double glyphPart = 0.56) {
    // The ring is the rim of a larger, lighter disc that shows round the smaller one drawn over
    // it, so the order of the two circles matters. For side 80 the radii are 40 and 35.2, a ring
    // 4.8 wide, and the default glyph box is 44.8 square.
    return draw(side, side, [=](QPainter& p) {
        const QPointF centre(side / 2, side / 2);
        circle(p, centre, side / 2, fill.lighter(135));
        circle(p, centre, side / 2 - side * 0.06, fill);
        const double g = side * glyphPart;
        icon(p, name, QRectF(centre.x() - g / 2, centre.y() - g / 2, g, g), glyphColour);
    });
}

// Two discs, the lighter one first, leave a ring 6 units wide round the fill.
QImage scoreDisc(QColor fill) {
    return draw(100, 100, [=](QPainter& p) {
        circle(p, {50, 50}, 50, fill.lighter(125));
        circle(p, {50, 50}, 44, fill);
    });
}

/// The five level pictures: a face on a disc of the level's colour, with stars for the best levels.
QImage levelPicture(QColor fill, const QString& face, int stars) {
    return draw(100, 100, [=](QPainter& p) {
        circle(p, {50, 50}, 50, fill.lighter(130));
        circle(p, {50, 50}, 45, fill);
        // With stars the face moves down 4 units, to y 24 to 84, to make room for the row above
        // it, which takes y 3 to 25.
        emoji(p, face, QRectF(20, stars ? 24 : 20, 60, 60));
        // The row is centred on x 50. Three stars are 3 * 22 + 2 * 2 = 70 wide and start at x 15,
        // 39 and 63, the last ending at 85. For no stars the width comes out as -2, which does no
        // harm because the loop then does not run.
        const double starSide = 22, gap = 2, width = stars * starSide + (stars - 1) * gap;
        for (int i = 0; i < stars; ++i)
            star(p, QRectF(50 - width / 2 + i * (starSide + gap), 3, starSide, starSide), c::yellow,
                 QColor(0xE0, 0x8E, 0x00));
    });
}

// A margin of 6 % is kept on each side, so a 36-unit picture holds a star box of 31.68. The filled
// and the empty star share this box, and swapping one for the other does not move the shape.
QImage starPicture(double side, bool filled) {
    return draw(side, side, [=](QPainter& p) {
        star(p, QRectF(side * 0.06, side * 0.06, side * 0.88, side * 0.88), filled ? c::yellow : c::grayMid,
             filled ? QColor(0xF0, 0xA0, 0x00) : c::grayLine);
    });
}

// Both states cover the same square, 2 units in from the edge with corners of 8, so a box does not
// shift when it is ticked. The tick's own inset is a fixed 7 units: 30 square in a box of 44, 22
// square in one of 36.
QImage checkBox(bool ticked, double side = 44) {
    return draw(side, side, [=](QPainter& p) {
        if (ticked) {
            roundRect(p, QRectF(2, 2, side - 4, side - 4), 8, c::green);
            icon(p, "check", QRectF(7, 7, side - 14, side - 14), c::white);
        } else {
            roundFrame(p, QRectF(2, 2, side - 4, side - 4), 8, c::white, c::grayDark, 3);
        }
    });
}

QImage syncIcon(QColor colour, bool withMark) {
    // The plain icon is placed at (-23.6, -20) in its holder, the marked one at (-27, -35.5): the arrows of
    // both fall on the same place, the mark stands above them. The holder is mirrored, so the mark is drawn
    // on the left to show on the right.
    const double w = withMark ? 54 : 47.25, h = withMark ? 54.5 : 39;
    // This offset cancels the difference between the two placements: -27 + 3.4 = -23.6 and -35.5 +
    // 15.5 = -20. If either placement changes, the offset has to change with it, or the arrows
    // jump when the mark appears.
    const QPointF arrows = withMark ? QPointF(3.4, 15.5) : QPointF(0, 0);
    return draw(w, h, [=](QPainter& p) {
        icon(p, "sync", QRectF(arrows.x() + 4, arrows.y() + 0.5, 39.25, 38), colour);
        if (withMark) {
            // The mark goes over the arrows, so it is drawn after them. The white disc beneath the
            // pink one leaves a rim 2.5 wide that keeps the mark apart from the arrows it
            // overlaps.
            circle(p, {11, 11}, 10.5, c::white);
            circle(p, {11, 11}, 8, c::pink);
        }
    });
}

// Frames count from 0 and frame 0 already shows one step of the arc; the last one,
// ORALNEST_PROGRESS_RING_FRAMES - 1, shows the closed circle.
QImage ringFrame(int frame) {
    // Drawn round the 80 x 80 audio buttons: a faint track and a green arc filling clockwise from the top.
    return draw(80, 80, [=](QPainter& p) {
        // A pen is centred on the line it draws, so 6 units of width reach 3 to each side: from 1
        // to 7 units inside the picture's edge. A rectangle closer to the edge than 3 units would
        // have its stroke cut off.
        const QRectF ring(4, 4, 72, 72);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 150), 6));
        p.drawEllipse(ring);
        p.setPen(QPen(c::green, 6, Qt::SolidLine, Qt::RoundCap));
        // QPainter measures arcs in sixteenths of a degree and counts counter-clockwise as
        // positive, hence the factor 16 and the minus for a clockwise arc. A full circle is 5760,
        // and half of the frames give -2880.
        const int span = -int(std::lround(360.0 * 16 * (frame + 1) / ORALNEST_PROGRESS_RING_FRAMES));
        // Angle 0 lies at three o'clock, so 90 degrees puts the start at the top.
        p.drawArc(ring, 90 * 16, span);
    });
}

QImage progressCap(bool left) {
    return draw(18, 44, [=](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(c::green);
        QPainterPath path;
        // The shape is 40 wide but the picture only 18, so the clip cuts it down to one rounded
        // end with a straight inner edge. The left cap shows x 0 to 18 of a shape that starts at
        // 0; the right cap shows the last 18 units of one that runs from -22 to 18.
        path.addRoundedRect(QRectF(left ? 0 : -22, 0, 40, 44), 18, 18);
        p.setClipRect(QRectF(0, 0, 18, 44));
        p.drawPath(path);
    });
}

QImage tabButton(QColor fill, QColor line) {
    return draw(270, 60, [=](QPainter& p) { roundFrame(p, QRectF(0, 0, 270, 60), 10, fill, line, 2); });
}

QImage toggleTrack(QColor fill) {
    // The track is 40 high in a picture of 48, the height of the thumb's picture, with 4 units
    // free above and below. A radius of 20 is half the track's height, which makes its ends full
    // half circles.
    return draw(84, 48, [=](QPainter& p) { roundRect(p, QRectF(0, 4, 84, 40), 20, fill); });
}

QImage toggleThumb() {
    return draw(48, 48, [](QPainter& p) {
        // A faint black disc, 1 unit larger and 1.5 lower than the thumb, serves as its shadow. It
        // reaches down to y 46.5 and so still fits in the 48 units.
        circle(p, {24, 25.5}, 21, QColor(0, 0, 0, 40));
        circle(p, {24, 24}, 20, c::white);
    });
}

QImage spinner(double side, QColor colour) {
    return draw(side, side, [=](QPainter& p) {
        const QPointF centre(side / 2, side / 2);
        for (int dot = 0; dot < 12; ++dot) {
            // Twelve dots stand 30 degrees apart. With y growing downwards, (sin, -cos) puts dot 0
            // at the top and carries on clockwise.
            const double angle = dot * M_PI / 6;
            QColor shade = colour;
            // Opacity climbs evenly from 0.2 for dot 0 to 1.0 for dot 11, so the dots form a tail
            // that fades behind the brightest one. The divisor is the last index, 11, not the
            // count.
            shade.setAlphaF(0.2 + 0.8 * dot / 11.0);
            // The centres lie at 38 % of the side and a dot's radius is 7 %, so the outermost
            // point is at 45 % and stays within the picture.
            circle(p, centre + QPointF(std::sin(angle), -std::cos(angle)) * side * 0.38, side * 0.07, shade);
        }
    });
}

// The order of drawing is the order of depth: panel, dots, emoji, then the bubble over them and
// its text last.
QImage lessonGraph() {
    // The picture of the login and register screens: a book with a speech bubble and a pair of headphones.
    return draw(400, 240, [](QPainter& p) {
        roundRect(p, QRectF(40, 30, 320, 190), 40, c::greenPale);
        circle(p, {90, 60}, 14, QColor(0xFF, 0xE0, 0x8A));
        circle(p, {330, 190}, 10, QColor(0xBF, 0xE9, 0xFF));
        emoji(p, QStringLiteral("📖"), QRectF(80, 90, 130, 120));
        emoji(p, QStringLiteral("🎧"), QRectF(215, 120, 90, 90));
        roundRect(p, QRectF(200, 40, 150, 70), 30, c::white);
        // The tail starts at y 100 and 105, inside the bubble that ends at y 110, so the two white
        // shapes merge without a gap. The path is left open, as filling closes it.
        QPainterPath tail;
        tail.moveTo(225, 100);
        tail.lineTo(215, 128);
        tail.lineTo(250, 105);
        p.setBrush(c::white);
        p.drawPath(tail);
        label(p, QStringLiteral("Hello!"), QRectF(200, 40, 150, 70), 30, c::green, true, "DejaVu Sans");
    });
}

QImage pageBadge() {
    return draw(60, 60, [](QPainter& p) {
        roundRect(p, QRectF(6, 6, 48, 48), 10, c::orange);
        icon(p, "description", QRectF(15, 15, 30, 30), c::white);
    });
}

// Builds the table only; no picture is drawn here. The keys have to match the names in the texture
// list letter for letter. A key assigned twice keeps the later maker without any warning, so look
// for an existing entry before adding one.
std::map<QString, Maker> uiMakers() {
    std::map<QString, Maker> m;
    // Backgrounds, bars and panels: 50 x 50 under a (5, 5, 40, 40) grid, 10-unit corners under (10, 10, 30,
    // 30).
    m["rect-green-dark"] = [] { return solid(c::green); };
    m["rect-green-light"] = [] { return solid(c::greenLight); };
    m["rect-gray-light"] = [] { return solid(c::grayLight); };
    m["rect-gray-dark"] = [] { return solid(c::grayMid); };
    m["item-gray-dark"] = [] { return row(QColor(0xEA, 0xEE, 0xF0), c::grayLine); };
    m["item-gray-light"] = [] { return row(c::white, QColor(0xE6, 0xE9, 0xEB)); };
    m["rect-white"] = [] { return solid(c::white); };
    m["rect-white-border"] = [] {
        // A grey square with a white one 2 units smaller on each side gives a border with sharp
        // corners, which stays whole outside the stretched middle.
        return draw(50, 50, [](QPainter& p) {
            p.fillRect(QRectF(0, 0, 50, 50), c::grayLine);
            p.fillRect(QRectF(2, 2, 46, 46), c::white);
        });
    };
    m["rect-white-round"] = [] { return rounded(50, 50, 10, c::white); };
    m["rect-white-round-border"] = [] { return framed(50, 50, 10, c::white, c::grayMid, 2); };
    // The grey of the name is the line; the fill is white.
    m["rect-gray-dark-round-border"] = [] { return framed(50, 50, 10, c::white, c::grayLine, 2.5); };
    m["rect-gray-dark-round-half"] = [] {
        return draw(50, 50, [](QPainter& p) {
            p.setClipRect(QRectF(0, 0, 50, 50));
            // The shape starts 20 units left of the picture, so its left corners fall outside and
            // are clipped away. What remains is square on the left and rounded by 10 on the right.
            roundRect(p, QRectF(-20, 0, 70, 50), 10, c::grayMid);
        });
    };
    m["rect-green-dark-round-small"] = [] { return rounded(50, 50, 5, c::green); };
    m["rect-black"] = [] { return solid(Qt::black); };
    m["rect-black-round"] = [] { return rounded(50, 50, 5, Qt::black); };
    m["input-bg"] = [] { return framed(500, 80, 14, c::white, c::grayMid, 2); };
    m["practiveBG"] = [] { return framed(100, 60, 10, QColor(0xFF, 0xF1, 0xDE), c::orange, 3); };
    m["blue"] = [] { return rounded(100, 60, 5, c::blue); };
    m["laodIcon"] = [] { return glyph(44, 44, "file_download", c::white, 2); };
    // Buttons: 320 x 68 under (30, 0, 260, 68).
    m["btn-bg-green-dark"] = [] { return rounded(320, 68, 14, c::green); };
    // Despite its name, this is the darker of the two green buttons: greenDeep against the plain
    // green of btn-bg-green-dark.
    m["btn-bg-green-light"] = [] { return rounded(320, 68, 14, c::greenDeep); };
    m["btn-bg-border-light"] = [] { return framed(320, 68, 14, c::white, c::green, 3); };
    m["btn-bg-border-dark"] = [] { return framed(320, 68, 14, c::greenPale, c::green, 3); };
    m["btn-bg-white-dark"] = [] { return framed(320, 68, 14, c::white, c::grayLine, 2); };
    m["btn-bg-white-light"] = [] { return framed(320, 68, 14, c::grayLight, c::grayLine, 2); };
    // A deeper green than the forms' background, on which the confirm buttons stand.
    m["loginHS"] = [] { return rounded(200, 150, 10, c::greenDeep); };
    m["unitTabButton"] = [] { return tabButton(c::white, QColor(0x14, 0xA0, 0x84)); };
    m["unitDown"] = [] { return tabButton(c::greenPale, QColor(0x14, 0xA0, 0x84)); };
    m["progress-bg"] = [] { return rounded(100, 48, 20, c::grayMid); };
    m["progress-left"] = [] { return progressCap(true); };
    m["progress-right"] = [] { return progressCap(false); };
    // Header, menu and navigation.
    m["back"] = [] { return glyph(40, 40, "arrow_back_ios", c::white, 2); };
    m["sync-on"] = [] { return syncIcon(c::white, false); };
    m["syncRedCircle"] = [] { return syncIcon(c::white, true); };
    // The same arrows as sync-on in white at an alpha of 110 out of 255, about 43 %, so the bar
    // behind them shows through.
    m["sync-off"] = [] { return syncIcon(QColor(255, 255, 255, 110), false); };
    m["kewen"] = [] { return glyph(40, 40, "menu_book", c::white); };
    m["lianxi"] = [] { return glyph(40, 40, "edit_note", c::white); };
    m["downArrow"] = [] { return glyph(28, 28, "expand_more", c::ink); };
    m["drill"] = [] { return glyph(24, 36, "chevron_right", c::grayDark); };
    // Settings list and profile: coloured badges, one colour and one picture each.
    m["xuexizuji"] = [] { return badge(44, c::orange, "directions_walk"); };
    m["yonghuming"] = [] { return badge(44, c::blue, "person"); };
    m["xuanzebanji"] = [] { return badge(44, c::green, "menu_book"); };
    m["selectSchool"] = [] { return badge(44, c::purple, "school"); };
    m["jiarubanji"] = [] { return badge(44, QColor(0x3E, 0xC1, 0xD3), "groups"); };
    m["zaixiankefu"] = [] { return badge(44, QColor(0x4C, 0xAF, 0x50), "chat"); };
    m["dianhuafankui"] = [] { return badge(44, c::pink, "call"); };
    m["qingkongyinpin"] = [] { return badge(44, QColor(0x78, 0x90, 0x9C), "delete"); };
    m["jiancegengxin"] = [] { return badge(44, QColor(0x00, 0x96, 0x88), "info"); };
    m["icon-score"] = [] { return badge(44, c::yellow, "star"); };
    m["toggle-btn"] = [] { return toggleThumb(); };
    m["toggle-track-on"] = [] { return toggleTrack(c::green); };
    m["toggle-track-off"] = [] { return toggleTrack(c::grayMid); };
    m["guanyuwomen"] = [] { return badge(44, c::blue, "badge"); };
    m["icon-password"] = [] { return badge(44, QColor(0xF4, 0x7C, 0x3C), "lock"); };
    // Audio, recording and score: 80 x 80 round buttons.
    m["mig"] = [] { return roundButton(80, c::green, "volume_up"); };
    m["pause"] = [] { return roundButton(80, c::orange, "pause"); };
    m["play-green"] = [] { return roundButton(80, c::greenDeep, "replay"); };
    m["play-original"] = [] { return roundButton(80, c::blue, "play_arrow"); };
    m["play-arrow"] = [] { return glyph(32, 32, "play_arrow", c::white); };
    m["record"] = [] { return roundButton(80, c::pink, "mic"); };
    m["record-over"] = [] { return roundButton(80, QColor(0xE5, 0x39, 0x35), "stop"); };
    m["finish"] = [] { return roundButton(80, c::green, "mic"); };
    m["pause-all"] = [] { return roundButton(60, c::orange, "pause"); };
    m["xunhuanbofang"] = [] { return roundButton(60, c::green, "playlist_play"); };
    m["score-bg-pink"] = [] { return scoreDisc(c::pink); };
    m["score-bg-orange"] = [] { return scoreDisc(c::orange); };
    m["score-bg-green"] = [] { return scoreDisc(c::green); };
    // The numbers run against the stars: 5 has none and 1 has three. Levels 2 and 1 both carry
    // three stars and differ by colour and face.
    m["icon-score-5"] = [] { return levelPicture(QColor(0x7E, 0xA6, 0xE0), QStringLiteral("😯"), 0); };
    m["icon-score-4"] = [] { return levelPicture(c::orange, QStringLiteral("🙂"), 1); };
    m["icon-score-3"] = [] { return levelPicture(c::green, QStringLiteral("😊"), 2); };
    m["icon-score-2"] = [] { return levelPicture(c::purple, QStringLiteral("😄"), 3); };
    m["icon-score-1"] = [] { return levelPicture(c::pink, QStringLiteral("🤩"), 3); };
    m["star-yellow"] = [] { return starPicture(36, true); };
    m["star-gray"] = [] { return starPicture(36, false); };
    m["star-big-yellow"] = [] { return starPicture(72, true); };
    m["star-big-gray"] = [] { return starPicture(72, false); };
    // Exercises, lists and forms.
    m["icon-check"] = [] { return checkBox(true); };
    m["icon-uncheck"] = [] { return checkBox(false); };
    // A glyph part of 0.62 instead of the default 0.56 makes the sign 49.6 units wide rather than
    // 44.8 in the same button.
    m["r"] = [] { return roundButton(80, c::green, "check", c::white, 0.62); };
    m["w"] = [] { return roundButton(80, c::pink, "close", c::white, 0.62); };
    m["practiceIcon"] = [] { return badge(50, c::green, "assignment"); };
    m["practicePageIcon"] = [] { return pageBadge(); };
    m["lockIcon"] = [] { return badge(44, c::grayDark, "lock"); };
    m["circle-gray"] = [] { return draw(20, 20, [](QPainter& p) { circle(p, {10, 10}, 9, c::grayLine); }); };
    m["circle-orange"] = [] {
        return draw(20, 20, [](QPainter& p) {
            circle(p, {10, 10}, 10, c::orange.lighter(140));
            circle(p, {10, 10}, 7, c::orange);
        });
    };
    // Points from the time line to its day's card: the gap between them is 18 wide.
    m["arrow-home-item"] = [] {
        return draw(18, 20, [](QPainter& p) {
            // A triangle with its base on the left edge and its tip at (18, 10), as wide as the
            // gap it bridges. The pen is switched off so that no outline thickens the shape.
            QPainterPath path;
            path.moveTo(0, 0);
            path.lineTo(18, 10);
            path.lineTo(0, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(c::white);
            p.drawPath(path);
        });
    };
    m["graph"] = [] { return lessonGraph(); };
    m["search-school"] = [] { return roundButton(60, c::green, "search"); };
    m["clearSchoolTxtImg"] = [] { return glyph(36, 36, "cancel", c::grayDark); };
    m["loadingImg"] = [] { return spinner(64, c::green); };
    // Made but never shown: simple pictures in the same style.
    m["avatar-common"] = [] {
        // QImage::scaled() counts in pixels, not design units: 200 pixels are what a drawing of
        // 100 units comes to at SCALE 2. The aspect ratio is kept, so a source that is not square
        // would come out smaller than 200 on one side.
        return drawDefaultAvatar().scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    m["avatar-user-bg"] = [] {
        return draw(110, 110, [](QPainter& p) { circle(p, {55, 55}, 55, c::white); });
    };
    m["button-hand-in"] = [] { return rounded(200, 68, 14, c::orange); };
    m["button-record"] = [] { return roundButton(80, c::pink, "mic"); };
    m["checkbox-checked"] = [] { return checkBox(true, 36); };
    m["checkbox-unchecked"] = [] { return checkBox(false, 36); };
    m["fireworks"] = [] {
        return draw(120, 120, [](QPainter& p) { emoji(p, QStringLiteral("🎉"), QRectF(10, 10, 100, 100)); });
    };
    m["icon-book"] = [] { return badge(44, c::green, "menu_book"); };
    m["icon-class"] = [] { return badge(44, QColor(0x3E, 0xC1, 0xD3), "groups"); };
    m["icon-clean"] = [] { return badge(44, QColor(0x78, 0x90, 0x9C), "delete"); };
    m["icon-practice"] = [] { return badge(44, c::green, "assignment"); };
    m["icon-feedback"] = [] { return badge(44, QColor(0x4C, 0xAF, 0x50), "chat"); };
    m["icon-home"] = [] { return badge(44, c::orange, "home"); };
    m["icon-message"] = [] { return badge(44, c::blue, "mail"); };
    m["icon-phone"] = [] { return badge(44, c::pink, "call"); };
    m["icon-profile"] = [] { return badge(44, c::blue, "person"); };
    m["icon-qq"] = [] { return badge(44, QColor(0x12, 0xB7, 0xF5), "forum"); };
    m["icon-rank"] = [] { return badge(44, c::yellow, "leaderboard"); };
    m["icon-setting"] = [] { return glyph(40, 40, "settings", c::white); };
    m["icon-version"] = [] { return badge(44, QColor(0x00, 0x96, 0x88), "info"); };
    m["play-unlogin"] = [] { return roundButton(80, c::grayDark, "play_arrow"); };
    m["play-all"] = [] { return roundButton(60, c::green, "playlist_play"); };
    m["progress-fill"] = [] { return rounded(100, 48, 20, c::green); };
    m["rect-gray-dark-round"] = [] { return rounded(50, 50, 10, c::grayMid); };
    m["rect-gray-light-border"] = [] { return framed(50, 50, 4, c::grayLight, c::grayLine, 2); };
    m["share-qzone"] = [] { return badge(60, c::yellow, "star"); };
    m["share-wechat"] = [] { return badge(60, QColor(0x4C, 0xAF, 0x50), "chat"); };
    m["slider-off"] = [] { return toggleTrack(c::grayMid); };
    m["slider-on"] = [] { return toggleTrack(c::green); };
    m["load-pro"] = [] { return spinner(64, c::white); };
    m["logoIcon"] = [] {
        return draw(80, 80, [](QPainter& p) {
            circle(p, {40, 40}, 40, c::white);
            emoji(p, QStringLiteral("🐣"), QRectF(14, 14, 52, 52));
        });
    };
    m["gengduo"] = [] { return glyph(40, 40, "more_horiz", c::white); };
    m["button"] = [] { return rounded(320, 68, 14, c::green); };
    m["arrow"] = [] { return glyph(24, 36, "chevron_right", c::grayDark); };
    m["loginIcon"] = [] { return badge(44, c::green, "login"); };
    m["searchSchoolImg"] = [] { return glyph(36, 36, "search", c::grayDark); };
    return m;
}

} // namespace

// The regions come in the order of the name list, followed by the ring's frames, named with the
// prefix and a number from 0. The first name without a maker ends the whole call with an
// exception, so no partial list is returned.
std::vector<std::pair<QString, QImage>> drawUiRegions() {
    const auto makers = uiMakers();
    std::vector<std::pair<QString, QImage>> regions;
    const auto add = [&](const QString& name) {
        // Looking up with find() lets an unknown name be reported by its text, instead of an empty
        // function being called.
        const auto maker = makers.find(name);
        if (maker == makers.end())
            throw std::runtime_error("no drawing for the UI region " + name.toStdString());
        regions.emplace_back(name, maker->second());
    };
// The list macro applies this one to each of its entries, so a name added there is drawn here
// without further change. The constant is not used, and the name has to be a string literal for
// QStringLiteral to accept it.
#define ORALNEST_DRAW_REGION(constant, name) add(QStringLiteral(name));
    ORALNEST_UI_TEXTURES(ORALNEST_DRAW_REGION)
#undef ORALNEST_DRAW_REGION
    for (int frame = 0; frame < ORALNEST_PROGRESS_RING_FRAMES; ++frame)
        regions.emplace_back(QStringLiteral(ORALNEST_PROGRESS_RING_PREFIX) + QString::number(frame),
                             ringFrame(frame));
    return regions;
}

} // namespace oralnest::atlas
