/*
 * Runs a callable and turns an ActionError it throws into a warning plus a call to one
 * process-wide handler, while exceptions of other types pass on to the caller.
 */
#include "base/action.h"

#include "base/log.h"

namespace oralnest {
namespace {

std::function<void(const ActionError&)> errorHandler;

} // namespace

void runAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const ActionError& error) {
        warn(QString("action failed: %1").arg(error.what()));
        if (errorHandler)
            errorHandler(error);
    }
}

void setActionErrorHandler(std::function<void(const ActionError&)> handler) {
    errorHandler = std::move(handler);
}

bool hasActionErrorHandler() {
    return bool(errorHandler);
}

} // namespace oralnest
