#pragma once

#include "support/app/app_harness.h"

#include <QString>

namespace oralnest::bench {

/// The pupil that the bench's server holds before the app starts: a book, a class and a school, so that the
/// login leads straight to the units.
struct TourPupil {
    static inline const QString NAME = QStringLiteral("bench01");
    static inline const QString PASSWORD = QStringLiteral("secret1");
    static constexpr qint64 BOOK = 74;
    static constexpr int WORKBOOK_UNIT = 7451;
};

/// Puts the pupil into the server's data folder, before the server starts on it.
void registerTourPupil(const QString& serverDataDir);

/// A pupil's way through the app: the login, a textbook unit downloaded, a lesson opened and a sentence
/// practised, then the workbook unit's part list and every exercise in it, each part's result, the footprint
/// and the settings. Throws when a step does not arrive.
void runOwnTour(test::App& app, const QString& serverShareDir);

} // namespace oralnest::bench
