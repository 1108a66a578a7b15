#pragma once

#include <QString>

namespace oralnest {

inline const QString SERVICES_EXTENSION_ID = QStringLiteral("com.tarvex.Expand.ExpandExtension");

/// Makes the services extension's native side available: a toast on the window's top layer, analytics that
/// go to the log and nowhere else, the optional and the forced update prompt, and a feedback window that
/// keeps what the pupil writes in the documents folder.
void registerServicesExtension();

} // namespace oralnest
