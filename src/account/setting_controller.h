#pragma once

#include "shell/controller_base.h"

namespace oralnest {

/// The settings list's controller: the screen uses only what every controller has.
class SettingController : public ControllerBase {};

} // namespace oralnest
