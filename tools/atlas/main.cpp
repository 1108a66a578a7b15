// Draws the app's pictures and packs the two atlases: oralnest-atlas OUTPUT_FOLDER.
//
// Writes, below the folder: atlas/ui.png and atlas/ui.xml (skins, icons, the progress ring),
// atlas/animation.png and atlas/animation.xml (the loading and evaluating frames), the three launch images,
// and the default avatar and cover. The pictures are drawn at twice the design size; each description carries
// that scale.

#include "atlas/paint.h"
#include "atlas/ui_art.h"
#include "platform/display/atlas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace oralnest;

void save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void saveText(const QByteArray& bytes, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

/// Packs the pictures as NAME.png and NAME.xml, the description stating the pictures' scale.
void writeAtlas(const QDir& folder, const QString& name,
                const std::vector<std::pair<QString, QImage>>& pictures) {
    auto [picture, xml] = display::packAtlas(pictures, name + ".png", 3, 2048);
    xml.replace("<TextureAtlas ", "<TextureAtlas scale=\"" + QByteArray::number(atlas::SCALE) + "\" ");
    save(picture, folder.filePath(name + ".png"));
    saveText(xml, folder.filePath(name + ".xml"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: oralnest-atlas OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        atlas::loadFonts();
        const QDir out(QString::fromLocal8Bit(argv[1]));
        QDir().mkpath(out.filePath("atlas"));
        const QDir atlasFolder(out.filePath("atlas"));
        writeAtlas(atlasFolder, "ui", atlas::drawUiRegions());
        writeAtlas(atlasFolder, "animation", atlas::drawAnimationFrames());
        // The large one is also what Android and desktops show: wide enough to stay sharp on a 1080-wide
        // screen.
        save(atlas::drawLaunchImage(1280, 1920), out.filePath("Default-Portrait@2x.png"));
        save(atlas::drawLaunchImage(640, 960), out.filePath("Default-Portrait.png"));
        save(atlas::drawLaunchImage(640, 1136), out.filePath("Default-568h@2x.png"));
        save(atlas::drawDefaultAvatar(), out.filePath("avatar-default.png"));
        save(atlas::drawDefaultCover(), out.filePath("cover-default.png"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "oralnest-atlas: %s\n", error.what());
        return 1;
    }
    return 0;
}
