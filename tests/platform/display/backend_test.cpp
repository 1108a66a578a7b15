#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "support/environment.h"
#include "support/ui/ui.h"

#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <thread>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

/// A small fixed scene with each kind of content: fills, a nine-slice skin, a tinted and mirrored picture, a
/// turned line and text.
void buildScene(Sprite& root) {
    root.make<Quad>(320, 240, QColor(0xF4, 0xF4, 0xF4));
    const Texture skin = Texture::fromImage(
        Bitmap(50, 50, QColor("#1ABB9B")).fillRect(QRectF(5, 5, 40, 40), QColor(0x11, 0x88, 0x70)).image());
    auto* bar = root.make<Scale9Image>(skin, QRectF(5, 5, 40, 40));
    bar->setSize(300, 60);
    bar->setPosition(10, 10);
    const Texture arrow = Texture::fromImage(Bitmap(60, 40, Qt::white)
                                                 .fillRect(QRectF(0, 0, 30, 40), Qt::black)
                                                 .fillEllipse(QRectF(35, 10, 20, 20), Qt::red)
                                                 .image());
    root.make<Image>(arrow)->setPosition(20, 90);
    auto* mirrored = root.make<Image>(arrow);
    mirrored->setScaleX(-1);
    mirrored->setPosition(160, 90);
    auto* tinted = root.make<Image>(arrow);
    tinted->setColor(QColor(Qt::blue));
    tinted->setPosition(180, 90);
    root.addChild(makeLine({20, 150}, {300, 170}, 6, QColor(0xFF, 0x99, 0x36)));
    auto* text = root.make<TextField>("Good 你好", TextFormat{.size = 30, .color = Qt::black, .bold = true});
    text->setPosition(20, 185);
}

QImage renderHere() {
    test::Ui ui({320, 240});
    buildScene(ui.gpu());
    ui.settle();
    return ui.stage().grab().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Run twice: here on the software backend, and in a child process of this same test under Xvfb with OpenGL,
// which only renders the scene and saves it where the parent asks.
TEST(Rendering, TheSamePictureOnSoftwareAndOnOpenGl) {
    if (const QString target = qEnvironmentVariable("ORALNEST_RENDER_TO"); !target.isEmpty()) {
        test::Ui ui({320, 240});
        buildScene(ui.gpu());
        ui.settle();
        ASSERT_TRUE(ui.stage().grab().save(target));
        test::writeFile(target + ".renderer", ui.stage().rendererName().toUtf8());
        return;
    }
    const QImage software = renderHere();
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "OPENGL CASE NOT RUN: no xvfb-run on this machine";

    const QString target = test::scratchDir().filePath("opengl.png");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORALNEST_RENDER_TO", target);
    environment.insert("ORALNEST_TEST_PLATFORM", "xcb");
    environment.insert("QT_QUICK_BACKEND", "rhi");
    environment.insert("QSG_RHI_BACKEND", "opengl");
    environment.insert("QSG_RENDER_LOOP", "basic");
    // The OpenGL driver, loaded and unloaded at run time, keeps allocations that the leak check cannot
    // attribute; the child only draws, so its leaks are not looked for.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfb, {"-a", "-s", "-screen 0 1024x768x24", QCoreApplication::applicationFilePath(),
                       "--gtest_filter=Rendering.TheSamePictureOnSoftwareAndOnOpenGl"});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    QFile renderer(target + ".renderer");
    ASSERT_TRUE(renderer.open(QIODevice::ReadOnly));
    EXPECT_EQ(renderer.readAll(), "opengl");
    const QImage opengl = QImage(target).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(opengl.size(), software.size());

    software.save(test::Ui::screenshotFolder() + "/backend-software.png");
    opengl.save(test::Ui::screenshotFolder() + "/backend-opengl.png");
    // Edges of text and of turned shapes are smoothed differently by the two (OpenGL draws text from distance
    // fields), so the pictures are compared at a quarter of their size, where edges blend into their areas.
    const QImage a = software.scaled(software.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = opengl.scaled(opengl.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int different = 0, worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int delta = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                        std::abs(p.blue() - q.blue())});
            different += delta > 32;
            worst = std::max(worst, delta);
        }
    EXPECT_LE(different, a.width() * a.height() / 100)
        << different << " pixels differ, at worst by " << worst;
    EXPECT_LT(worst, 96);
}

namespace {

/// The heaps that the allocator keeps now.
int heapCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const int heaps = int(QByteArray(text, qsizetype(size)).count("<heap nr="));
    std::free(text);
    return heaps;
}

} // namespace

TEST(Rendering, ThreadsAddNoHeapsOfTheirOwn) {
    const int before = heapCount();
    Stage::prepareApplication();
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            ++ready;
            while (ready < 8) {
            }
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int n = 0; n < 2000; ++n)
                blocks.push_back(std::make_unique<char[]>(64));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_LE(heapCount(), before);
}
