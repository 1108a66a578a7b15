/*
 * Opens a plain white window and, at its first swapped frame, prints the steady time and the
 * process's memory as "key value" lines, then leaves the event loop with code 0.
 */
#include "modes.h"
#include "process.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace oralnest::bench {

int runYardstick(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(640, 920);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [] {
            // The time is taken first, so that reading /proc is not counted in it.
            std::printf("first-frame %lld\n", static_cast<long long>(steadyNanos()));
            const Memory memory = memoryOfThisProcess();
            std::printf("memory %lld %lld\n", static_cast<long long>(memory.rss),
                        static_cast<long long>(memory.pss));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    window.show();
    return QGuiApplication::exec();
}

} // namespace oralnest::bench
