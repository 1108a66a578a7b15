#pragma once

#include "shell/screen_base_qx.h"

namespace oralnest {

/// The find-password notice: the pupil is asked to call customer service.
class FindPasswordScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("FindPasswordScreen");
    FindPasswordScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {}

protected:
    void update() override;
};

} // namespace oralnest
