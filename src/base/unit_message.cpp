/*
 * Holds the workbook side's single dispatcher, built on first use.
 */
#include "base/unit_message.h"

namespace oralnest {

EventDispatcher& UnitMessage::dispatch() {
    static EventDispatcher bus;
    return bus;
}

} // namespace oralnest
