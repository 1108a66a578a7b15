#pragma once

#include <QSize>

#include <gtest/gtest.h>

#include <string>

namespace oralnest::test {

/// The window sizes that the screenshot tests look at: the design's own, a taller phone, a large phone and a
/// tablet.
inline auto screenSizes() {
    return testing::Values(QSize(640, 920), QSize(640, 960), QSize(1080, 1920), QSize(768, 1024));
}

/// A size as a test's name, "640x960".
inline std::string sizeName(const testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

} // namespace oralnest::test
