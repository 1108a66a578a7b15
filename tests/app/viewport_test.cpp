/*
 * Runs setupDisplay() over pairs of manufacturer and system name with fixed screen sizes and
 * compares the resulting viewport.
 */
#include "app/viewport.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

TEST(Viewport, SetsTheViewportByPlatform) {
    const QRect visible(0, 0, 640, 1096);
    const QSize resolution(640, 1136), fullScreen(1920, 1080);
    // On iOS 9.1 and 6.1.8 the viewport starts at 1136 - 1096 = 40, but on 6.1 at 0. Windows
    // ignores the visible area and takes the full screen less 20 in height.
    const struct {
        const char *manufacturer, *os;
        QRect expected;
    } cases[] = {
        {"Windows", "Windows 10", QRect(0, 0, 1920, 1060)},
        {"iOS", "iPhone OS 9.1", QRect(0, 40, 640, 1096)},
        {"iOS", "iPhone OS 6.1.8", QRect(0, 40, 640, 1096)},
        {"iOS", "iPhone OS 6.1", QRect(0, 0, 640, 1096)},
        {"Android", "Android 9", QRect(0, 0, 640, 1096)},
    };
    for (const auto& [manufacturer, os, expected] : cases)
        EXPECT_EQ(setupDisplay(manufacturer, os, visible, resolution, fullScreen), expected) << os;
}

} // namespace
} // namespace oralnest
