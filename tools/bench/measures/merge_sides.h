#pragma once

#include "records/row.h"

namespace oralnest::bench {

/// A device's unsynchronised day rows and the server's, over a year of practice: a quarter of the server's
/// rows pair with a local one, so every branch of the merge rule is taken. As in the app, the server's rows
/// share their column names (the gateway's objects share one set of member names) and the device's rows each
/// hold their own (as the database hands them out).
struct MergeSides {
    Rows local, server;
};

MergeSides mergeSides(qint64 rows);

} // namespace oralnest::bench
