#include "base/log.h"

#include <QLoggingCategory>

namespace oralnest {
namespace {

Q_LOGGING_CATEGORY(category, "oralnest")

} // namespace

// Debian's Qt hides the debug level by default, hence info.
void debug(const QString& line) {
    qCInfo(category).noquote() << line;
}

void warn(const QString& line) {
    qCWarning(category).noquote() << line;
}

} // namespace oralnest
