// Draws the pictures that the start-up batch and the grade screen load: the letters of the login screen, the
// settings icon, the unit tile and one cover for each textbook and workbook.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The size is in pixels, so the lettering fits the canvas whatever the screen's resolution.
QFont font(int pixels) {
    QFont chosen("Noto Sans CJK SC");
    chosen.setPixelSize(pixels);
    chosen.setBold(true);
    return chosen;
}

bool save(const QImage& picture, const QDir& folder, const QString& name) {
    if (picture.save(folder.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

QImage canvas(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the unpainted parts would show
    // garbage.
    picture.fill(Qt::transparent);
    return picture;
}

QImage letters() {
    QImage picture = canvas(480, 120);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {"#f2594b", "#f7b733", "#4cb050", "#2d9cdb", "#9b51e0"};
    const QString text = "ABCDE";
    for (int index = 0; index < text.size(); ++index) {
        // Letters and colours share the index, so a longer text needs as many more colours.
        painter.setPen(colours[index]);
        painter.setFont(font(96));
        // Five cells of 96 pixels fill the 480-pixel canvas; "C", at index 2, starts at x 192.
        painter.drawText(QRect(index * 96, 0, 96, 120), Qt::AlignCenter, text.mid(index, 1));
    }
    return picture;
}

QImage settingsIcon() {
    QImage picture = canvas(64, 64);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Puts the origin in the middle of the icon, so that the rotations below turn about it.
    painter.translate(32, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#7a7a7a"));
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Each tooth is drawn upwards, from 14 to 30 units off the centre, and then the axes turn;
        // eight turns of 45 degrees make a full circle.
        painter.drawRoundedRect(QRectF(-6, -30, 12, 16), 2, 2);
        painter.rotate(45);
    }
    // Both circles go into one path, whose default odd-even fill leaves the inner one open as the
    // hub. The outer radius of 22 covers the teeth's inner ends at 14.
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 22, 22);
    ring.addEllipse(QPointF(0, 0), 9, 9);
    painter.drawPath(ring);
    return picture;
}

QImage tile() {
    QImage picture = canvas(200, 150);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor("#d8d8d8"), 2));
    painter.setBrush(QColor("#fafafa"));
    // The inset leaves room for the pen, half of which falls outside the rectangle: its right edge
    // at 198 is painted up to 199 of 200.
    painter.drawRoundedRect(QRectF(2, 2, 196, 146), 14, 14);
    return picture;
}

QImage cover(const QString& grade, bool workbook) {
    QImage picture = canvas(180, 240);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(workbook ? "#4cb050" : "#2d9cdb"));
    painter.drawRoundedRect(QRectF(0, 0, 180, 240), 10, 10);
    painter.setBrush(QColor(255, 255, 255, 60));
    // The translucent strip lightens the left 18 pixels; the texts are centred on the 162 that
    // remain.
    painter.drawRect(QRectF(0, 0, 18, 240));
    painter.setPen(Qt::white);
    painter.setFont(font(64));
    painter.drawText(QRect(18, 30, 162, 100), Qt::AlignCenter, grade.toUpper());
    painter.setFont(font(30));
    painter.drawText(QRect(18, 140, 162, 60), Qt::AlignCenter, workbook ? "练习" : "课本");
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which chooses its platform plugin when built;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    // Tested after the application is built, because Qt removes its own options from `argc`.
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath("cover"))
        return 1;
    // The chain stops at the first failed write: nothing further is drawn, and the program returns
    // 1.
    bool written = save(letters(), folder, "zimu.png") && save(settingsIcon(), folder, "setIcon.png") &&
                   save(tile(), folder, "unit.png");
    for (const char* grade : {"1b", "1a", "2a", "3a", "4a", "5a", "6a"}) {
        written = written && save(cover(grade, false), folder, QString("cover/cover_text_%1.png").arg(grade));
        written =
            written && save(cover(grade, true), folder, QString("cover/cover_practice_%1.png").arg(grade));
    }
    return written ? 0 : 1;
}
