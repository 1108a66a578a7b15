#pragma once

#include "remote/service_event.h"

#include <QString>

namespace oralnest {

/// What a version reply asks for.
enum class UpdatePrompt { None, Optional, Forced };

/// The prompt for a reply's `need_update` and `forced`: forced with "Y" and "Y"; optional with "Y" and "N"
/// unless the optional prompt was asked for in this run already; none for anything else.
UpdatePrompt updatePromptFor(const QString& needUpdate, const QString& forced, bool optionalShown);

/// Starts the native extensions and runs the version check.
class AneManager {
public:
    /// The platform the version check names, on every platform.
    static inline const QString VERSION_PLATFORM = QStringLiteral("android");

    /// Opens the speech extension and starts analytics. Called once at start.
    static void init();
    /// Asks the gateway whether this version needs an update, and asks the services extension for the
    /// prompt that the reply calls for. While a check waits, another sends nothing.
    static void checkUpdate();

    AneManager() = delete;

private:
    static void onVersion(const ServiceEvent& event);
};

} // namespace oralnest
