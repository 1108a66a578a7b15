#pragma once

#include "accounts.h"
#include "database.h"
#include "fields.h"

#include <QVariantMap>

namespace oralnest::server {

/// The four kinds of log rows of every pupil, merged from all the pupil's devices.
/// Lessons, sentences and units are kept one row each; lesson days one row per lesson and local day.
/// Of two rows for one key the one with the newer createTime wins.
class LearningRecords {
public:
    LearningRecords(Database& database, Accounts& accounts) : database_(database), accounts_(accounts) {}

    /// The rows that reached the server after `since` (the device's last synchronisation), the pupil's
    /// counters, and the teacher's remarks on today's lessons; as the `results` of the first call.
    QVariantMap changesSince(const Account& pupil, qint64 since);

    /// Merges the uploaded lists and returns the new synchronisation time, with which every merged row is
    /// stamped. It is later than any earlier one of this pupil, so another device's next request gets them.
    /// An upload of more than `limits::MOST_ROWS` rows, or with a text field too long, is refused whole.
    qint64 merge(const Account& pupil, const Fields& upload);

private:
    Database& database_;
    Accounts& accounts_;
};

} // namespace oralnest::server
