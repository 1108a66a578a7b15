#pragma once

#include <functional>
#include <stdexcept>

namespace oralnest {

/// A failure outside the program's control, such as a full disk, that ends the current action but not the
/// app.
class ActionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs one action of the app: a touch, a key, a timer or a reply. Whatever calls our code from Qt's event
/// loop goes through here, so that an ActionError is logged and reported instead of unwinding through Qt.
void runAction(const std::function<void()>& action);

/// Sets how the pupil is told that an action failed.
void setActionErrorHandler(std::function<void(const ActionError&)> handler);
/// Whether a handler is set; without one a failed action is only logged.
bool hasActionErrorHandler();

} // namespace oralnest
