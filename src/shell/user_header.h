#pragma once

#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/sprite.h"

#include <functional>

namespace oralnest {

/// What the user header asks of the rest of the app, with defaults that read the real sources. Whether a
/// network connection is up is not among them: the header asks `Network::isConnected`, as every screen does.
struct UserHeaderSources {
    /// Whether the pupil's row holds records still to be sent.
    static std::function<bool()> hasUnsentRecords;
};

/// The parts of a user header that screens and tests look at.
struct UserHeaderParts {
    static inline const QString TITLE = QStringLiteral("课文");
    static inline const QString FRAME = QStringLiteral("syncFrame");
    static inline const QString HOLDER = QStringLiteral("syncHolder");
    static inline const QString BUTTON = QStringLiteral("syncButton");

    /// The synchronisation button of a header made by `UiManager::getUserHeader`, or null.
    static display::Button* syncButton(const display::Header& header);
    /// The region name of the button's normal skin.
    static QString shownSkin(const display::Button& button);
};

} // namespace oralnest
