#pragma once

#include "shell/controller_base.h"

namespace oralnest {

class UnitItem;

/// The unit list's controller: it reads a card's unit again after a download.
class UnitController : public ControllerBase {
public:
    void updateItemData(UnitItem& item);
};

/// The controllers of the lesson list, the result page and the footprint add nothing to the base.
class CourseController : public ControllerBase {};
class ResultController : public ControllerBase {};
class HomeController : public ControllerBase {};

} // namespace oralnest
