#pragma once

#include <QStringList>

namespace oralnest::bench {

// The measurements that run in a process of their own, each a mode of the bench program. Each prints its
// results as "key value" lines on its standard output.

/// The yardstick: an empty Qt Quick window, shown; prints "first-frame NS" when its first frame has been
/// swapped, then "memory RSS PSS" (kB), and ends.
int runYardstick(int argc, char** argv);

/// The whole tour of the app on the harness, then a round of every registered screen and `arguments[0]`
/// further rounds. Each screen's build is the median of its first five rounds ("build ID MS"); the memory is
/// taken after the tour, after the first round and after the others ("memory-after-tour RSS PSS",
/// "memory-after-first-round RSS PSS", "memory-after-rounds RSS PSS", in kB).
int runScreens(int argc, char** argv, const QStringList& arguments);

/// Every registered screen built once, in order, in an app just started without a pupil: the builds that
/// make what the process has not made before ("cold ID MS").
int runColdScreens(int argc, char** argv);

/// The practice screen building lessons of 40 and 400 sentences ("lesson40 MS", "lesson400 MS").
int runLessons(int argc, char** argv, const QStringList& arguments);

/// Scoring synthetic speech: "cpu-per-second S" and "peak KB".
int runScoring(int argc, char** argv, const QStringList& arguments);

/// Unpacking a unit package with ours and with unzip ("ours MS", "unzip MS").
int runUnpacking(int argc, char** argv, const QStringList& arguments);

/// Merging 2,000 and 20,000 day rows with the server's as a synchronisation does, read from the database and
/// written back in one transaction ("database-2000 MS", "database-20000 MS").
int runMerging(int argc, char** argv, const QStringList& arguments);

/// Decoding an AMF3 object of a tenth of the members allowed and one of all of them ("members-N MS").
int runDecoding(int argc, char** argv, const QStringList& arguments);

} // namespace oralnest::bench
