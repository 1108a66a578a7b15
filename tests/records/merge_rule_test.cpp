/*
 * Tests the rule that decides, without a database, which rows a synchronisation inserts or updates
 * on the device and which it sends up. The main test is a table of cases: small rows go through
 * mergeTable, and the four resulting lists are compared by listen count. Two smaller tests cover
 * the order of the upload and the test for an unsynchronised row. Lesson rows pair by id alone,
 * day rows by id and local calendar day.
 */
#include "records/merge.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace oralnest {
namespace {

const LogTable& lessons() {
    return logTables()[0];
}
const LogTable& days() {
    return logTables()[1];
}

/// A time on a day of March 2026, in the device's calendar.
qint64 at(int day, int hour = 10) {
    // QDateTime without a zone means local time, so the day boundaries move with the zone of the
    // machine, as they do in the rule. The result is in seconds.
    return QDateTime({2026, 3, day}, {hour, 0}).toSecsSinceEpoch();
}

// Has no unsent column, so the two times alone decide whether such a row counts as synchronised.
// The listen count serves as a label and plays no part in the rule.
Row row(qint64 id, qint64 createTime, qint64 syncTime, int listen = 1) {
    Row row;
    row.append("courseId", id);
    row.append("listen", listen);
    row.append("createTime", createTime);
    row.append("syncTime", syncTime);
    return row;
}

/// Which list a row ended in, written as the row's listen count, to tell rows of one id apart.
std::vector<qint64> listens(const Rows& rows) {
    // Keeps order and duplicates, so a row that is out of place or listed twice fails a case too.
    std::vector<qint64> out;
    for (const Row& r : rows)
        out.push_back(r.integer("listen"));
    return out;
}

// The three row lists are the input: waiting local rows, the server's rows, and local rows already
// synchronised. The four number lists are the expected listen counts, in the order local inserts,
// local updates, upload inserts, upload updates.
struct MergeCase {
    const char* what;
    const LogTable* table;
    Rows local, server, synced;
    std::vector<qint64> localInserts, localUpdates, uploadInserts, uploadUpdates;
};

TEST(MergeRule, DecidesWhichWayEachRowGoes) {
    // A waiting local row goes up when its createTime is later than the server's syncTime; the
    // server's row comes down when its syncTime is the later one. Both can happen for one id. With
    // local rows 150 and 50 against server rows 100 and 200, the local 150 beats the first server
    // row and goes up, the local 50 does not, and the server's 200 beats the first local row and
    // comes down. The server's 100 stays out, as it is measured against 150 and not against 50.
    const std::vector<MergeCase> cases{
        {"an empty merge", &lessons(), {}, {}, {}, {}, {}, {}, {}},
        {"a local row the server lacks goes up", &lessons(), {row(1, 100, 0, 1)}, {}, {}, {}, {}, {1}, {}},
        {"a server row no local row has comes down",
         &lessons(),
         {},
         {row(1, 90, 100, 2)},
         {},
         {2},
         {},
         {},
         {}},
        {"equal times move nothing",
         &lessons(),
         {row(1, 100, 0, 1)},
         {row(1, 90, 100, 2)},
         {},
         {},
         {},
         {},
         {}},
        {"a later local createTime goes up",
         &lessons(),
         {row(1, 101, 0, 1)},
         {row(1, 90, 100, 2)},
         {},
         {},
         {},
         {},
         {1}},
        {"a later server syncTime comes down",
         &lessons(),
         {row(1, 100, 0, 1)},
         {row(1, 90, 101, 2)},
         {},
         {},
         {2},
         {},
         {}},
        {"a local row is compared with the first server row of its id",
         &lessons(),
         {row(1, 101, 0, 1)},
         {row(1, 90, 100, 2), row(1, 90, 200, 3)},
         {},
         {},
         {3},
         {},
         {1}},
        {"every server row is compared with the first local row of its id",
         &lessons(),
         {row(1, 150, 0, 1), row(1, 50, 0, 4)},
         {row(1, 90, 100, 2), row(1, 90, 200, 3)},
         {},
         {},
         {3},
         {},
         {1}},
        {"a server row matching a synchronised row updates it instead of doubling it",
         &lessons(),
         {},
         {row(1, 300, 400, 2)},
         {row(1, 100, 200, 9)},
         {},
         {2},
         {},
         {}},
        // A synchronised row holds what the server had at its syncTime, so the server's clock alone tells
        // whether the server's row is newer; the device's createTime (here hours ahead) tells nothing.
        {"a server row newer than a synchronised row comes down, whatever the device's clock said",
         &lessons(),
         {},
         {row(1, 300, 400, 2)},
         {row(1, 500, 200, 9)},
         {},
         {2},
         {},
         {}},
        {"a server row no newer than a synchronised row stays out, whatever the device's clock said",
         &lessons(),
         {},
         {row(1, 300, 400, 2)},
         {row(1, 100, 400, 9)},
         {},
         {},
         {},
         {}},
        {"an unsynchronised row is preferred to a synchronised one",
         &lessons(),
         {row(1, 500, 0, 1)},
         {row(1, 300, 400, 2)},
         {row(1, 100, 200, 9)},
         {},
         {},
         {},
         {1}},
        {"two server rows of one new id insert once, then update",
         &lessons(),
         {},
         {row(1, 90, 100, 2), row(1, 150, 200, 3)},
         {},
         {2},
         {3},
         {},
         {}},
        {"ids do not mix", &lessons(), {row(1, 100, 0, 1)}, {row(2, 90, 100, 2)}, {}, {2}, {}, {1}, {}},
        {"day rows of one lesson on two days are two rows",
         &days(),
         {row(1, at(2), 0, 1)},
         {row(1, at(3), at(3, 12), 2)},
         {},
         {2},
         {},
         {1},
         {}},
        {"day rows of one lesson and day pair across hours",
         &days(),
         {row(1, at(3, 8), 0, 1)},
         {row(1, at(3, 20), at(3, 21), 2)},
         {},
         {},
         {2},
         {},
         {}},
        {"a day row pairs with the synchronised row of its own day only",
         &days(),
         {},
         {row(1, at(3), at(3, 12), 2)},
         {row(1, at(2), at(2, 12), 9)},
         {2},
         {},
         {},
         {}},
        {"days split at local midnight",
         &days(),
         {row(1, at(2, 23), 0, 1)},
         {row(1, at(3, 0), at(3, 1), 2)},
         {},
         {2},
         {},
         {1},
         {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TableMerge merge = mergeTable(*c.table, c.local, c.server, c.synced);
        // What comes down is picked from the server's rows and what goes up from the local ones.
        // The lists in the merge only make sense with the rows they were made from, so the two
        // sides must not be swapped.
        EXPECT_EQ(listens(pick(c.server, merge.localInserts)), c.localInserts);
        EXPECT_EQ(listens(pick(c.server, merge.localUpdates)), c.localUpdates);
        EXPECT_EQ(listens(pick(c.local, merge.uploadInserts)), c.uploadInserts);
        EXPECT_EQ(listens(pick(c.local, merge.uploadUpdates)), c.uploadUpdates);
    }
}

TEST(MergeRule, UploadsInsertsBeforeUpdatesWithRowsWhole) {
    // courseName is a column the server's copy does not have; it must still be there in the
    // upload.
    Row local = row(1, 101, 0, 1);
    local.append("courseName", "Hello");
    // Row 1 is newer than the server's copy (101 against 100) and becomes an update, row 2 is
    // unknown there and becomes an insert. The input order 1, 2 therefore turns into 2, 1.
    const Rows unsynchronised{local, row(2, 100, 0, 5)};
    const Rows upload = mergeTable(lessons(), unsynchronised, {row(1, 90, 100, 2)}).upload(unsynchronised);
    ASSERT_EQ(upload.size(), 2u);
    EXPECT_EQ(upload[0], row(2, 100, 0, 5));
    EXPECT_EQ(upload[1], local);
}

TEST(MergeRule, TellsUnsynchronisedRows) {
    // Without a mark the comparison is strict: createTime 101 against syncTime 100 is waiting, 100
    // against 100 is not. A syncTime of 0 lies before any real createTime.
    EXPECT_TRUE(isUnsynchronised(row(1, 100, 0)));
    EXPECT_TRUE(isUnsynchronised(row(1, 101, 100)));
    EXPECT_FALSE(isUnsynchronised(row(1, 100, 100)));
    EXPECT_FALSE(isUnsynchronised(row(1, 99, 100)));
    // The device's mark decides where it is, whatever the two clocks say.
    const auto marked = [](Row row, int unsent) {
        // The row is taken by value, so the mark lands on a copy.
        row.append("unsent", unsent);
        return row;
    };
    // Each marked row contradicts its times: 99 against 100 would count as sent but is waiting,
    // and the next two would count as waiting but are sent.
    EXPECT_TRUE(isUnsynchronised(marked(row(1, 99, 100), 1)));
    EXPECT_FALSE(isUnsynchronised(marked(row(1, 101, 100), 0)));
    EXPECT_FALSE(isUnsynchronised(marked(row(1, 100, 0), 0)));
}

} // namespace
} // namespace oralnest
