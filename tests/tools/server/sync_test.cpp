/*
 * Plays the app's two-step synchronisation against the server and checks that rows are neither
 * lost, doubled nor replaced by older ones. A Device keeps log tables in memory: practise() writes
 * rows marked as unsent, and synchronize() fetches the server's rows, merges them, uploads the
 * rest and stamps what was unsent with the time the server returns. Two clocks meet in a row,
 * createTime from the device and syncTime from the server, and the merge compares one with the
 * other. The last two tests skip Device and send hand-made rows, to control their times exactly.
 */
#include "server_peer.h"

#include "base/clock.h"

using namespace oralnest;
using namespace oralnest::test;

namespace {

/// The four kinds of log rows: their list in the first reply, in the upload, and their id field.
struct Kind {
    const char* reply;
    const char* upload;
    const char* key;
};
// The first two kinds share courseId as their id field. A day table can hold that id several
// times, once a day, which sameRow() takes into account.
constexpr Kind KINDS[] = {{"course_log", "courseLog", "courseId"},
                          {"course_log_day", "courseLogDay", "courseId"},
                          {"sentence_log", "sentenceLog", "sentenceId"},
                          {"unit_log", "unitLog", "unitId"}};

using Row = std::map<QString, AmfValue>;

/// A device of the pupil, reduced to its log tables and the merge rule of the app's synchronisation.
class Device {
public:
    Device(ServerTest& server, qint64 pupil) : server_(server), pupil_(pupil) {}

    /// Practises: a new row, or a newer version of the row with the same id (and, for days, the same day).
    void practise(const char* table, Row row) {
        // The creation time is the moment of practice, and a syncTime of 0 marks the row as not
        // yet uploaded.
        row["createTime"] = getTimestamp();
        row["syncTime"] = qint64(0);
        auto& rows = tables_[table];
        const auto same =
            std::ranges::find_if(rows, [&](const Row& held) { return sameRow(table, held, row); });
        // A newer version replaces the whole row, so columns left out of the new one are not
        // carried over from the old.
        if (same == rows.end())
            rows.push_back(std::move(row));
        else
            *same = std::move(row);
    }

    /// One synchronisation, both calls, as the app runs it.
    void synchronize() {
        // Sends the stamp of the last synchronisation, or 0 on a new device, which asks for all
        // rows.
        const AmfValue first =
            server_.call("Student.synchronize", AmfObject{{"memberId", pupil_}, {"syncTime", syncTime_}});
        // Leaves before anything changes: the tables and syncTime_ stay as they were, and the next
        // attempt asks for the same rows again.
        ASSERT_EQ(errNo(first), 0);
        AmfObject upload;
        // The merge has two effects: it takes the server's rows into the local table and returns
        // the rows for the upload.
        for (const Kind& kind : KINDS)
            upload.set(kind.upload, merge(kind, first["results"][kind.reply].items()));
        const AmfValue second =
            server_.call("Student.synchronize_up",
                         AmfObject{{"memberId", pupil_}, {"data", upload}, {"syncTime", getTimestamp()}});
        ASSERT_EQ(errNo(second), 0);
        const qint64 stamp = second["results"]["syncTime"].toInt(0);
        // The server's time must move forward, or the next first call could not tell new rows from
        // known ones.
        ASSERT_GT(stamp, syncTime_);
        // Runs after the second call has succeeded, so a failed upload leaves the rows unsent and
        // they are offered again. Rows that came from the server keep the stamp they brought,
        // unless they were created after it.
        for (auto& [table, rows] : tables_)
            for (Row& row : rows)
                if (unsynchronised(row))
                    row["syncTime"] = stamp;
        syncTime_ = stamp;
    }

    const std::vector<Row>& rows(const char* table) { return tables_[table]; }

private:
    // A row is unsent when it was never stamped or was created after its stamp. Created at 500, it
    // is unsent with a syncTime of 0 or 490 and sent with 510. Both columns must exist, as at()
    // throws otherwise.
    static bool unsynchronised(const Row& row) {
        return row.at("syncTime").toInt(0) == 0 ||
               row.at("createTime").toInt(0) > row.at("syncTime").toInt(0);
    }

    // The creation time counts seconds, and the day is that of the local time zone.
    static QDate dayOf(const Row& row) {
        return QDateTime::fromSecsSinceEpoch(row.at("createTime").toInt(0)).date();
    }

    // The table must be one of the reply names in KINDS, because the search result is used without
    // a check. For course_log_day, equal ids on different days are different rows.
    static bool sameRow(const QString& table, const Row& a, const Row& b) {
        const Kind& kind = *std::ranges::find_if(KINDS, [&](const Kind& k) { return table == k.reply; });
        return a.at(kind.key) == b.at(kind.key) && (table != "course_log_day" || dayOf(a) == dayOf(b));
    }

    /// Takes the server's rows in, and gives the local rows that the server lacks or holds older.
    AmfArray merge(const Kind& kind, const std::vector<AmfValue>& server) {
        auto& local = tables_[kind.reply];
        AmfArray upload;
        // This loop has to come first: it decides on the local rows as they were, before the
        // second loop overwrites any of them.
        for (const Row& row : local) {
            if (!unsynchronised(row))
                continue;
            const auto match = std::ranges::find_if(
                server, [&](const AmfValue& r) { return r[kind.key] == row.at(kind.key); });
            // An unsent row created at 1000 is uploaded when the server's row is stamped 900, and
            // held back when it is stamped 1100.
            if (match == server.end() || row.at("createTime").toInt(0) > (*match)["syncTime"].toInt(0)) {
                AmfObject object;
                for (const auto& [name, value] : row)
                    object.set(name, value);
                upload.items.push_back(object);
            }
        }
        for (const AmfValue& value : server) {
            Row row;
            for (const auto& [name, member] : value.object()->members())
                row[name] = member;
            const auto same =
                std::ranges::find_if(local, [&](const Row& held) { return sameRow(kind.reply, held, row); });
            // An unknown row is added and a sent one is replaced. An unsent one gives way only to
            // a later stamp: created at 1000, it yields to 1100 but survives 900, in which case it
            // is already in the upload.
            if (same == local.end())
                local.push_back(row);
            else if (!unsynchronised(*same) || row.at("syncTime").toInt(0) > same->at("createTime").toInt(0))
                *same = row;
        }
        return upload;
    }

    ServerTest& server_;
    qint64 pupil_;
    qint64 syncTime_ = 0;
    std::map<QString, std::vector<Row>> tables_;
};

class ServerSynchronisation : public ServerTest {};

TEST_F(ServerSynchronisation, TwoDevicesOfOnePupilShareTheirRowsWithoutLossOrDoubles) {
    const Pupil pupil = registered("pupil10");
    Device phone(*this, pupil.id), tablet(*this, pupil.id);

    phone.practise("course_log", {{"courseId", 7}, {"unitId", 3}, {"score", 60}, {"listen", 2}});
    phone.practise("course_log_day",
                   {{"courseId", 7}, {"courseName", "Lesson 7"}, {"coursePage", "12"}, {"score", 60}});
    phone.practise("sentence_log", {{"courseId", 7}, {"sentenceId", 71}, {"score", 60}});
    phone.practise("unit_log", {{"unitId", 3}, {"progress", 20}});
    phone.synchronize();

    // The tablet has no rows of its own, so what it holds afterwards came through the server.
    tablet.synchronize();
    for (const Kind& kind : KINDS)
        EXPECT_EQ(tablet.rows(kind.reply).size(), 1u) << kind.reply;

    // The next day the tablet practises the same lesson again.
    Clock::useVirtualTime(Clock::now().addDays(1));
    // The same course a day later: course_log must replace its row, while course_log_day must gain
    // a second one.
    tablet.practise("course_log", {{"courseId", 7}, {"unitId", 3}, {"score", 90}, {"listen", 5}});
    tablet.practise("course_log_day",
                    {{"courseId", 7}, {"courseName", "Lesson 7"}, {"coursePage", "12"}, {"score", 90}});
    tablet.synchronize();

    phone.synchronize();
    ASSERT_EQ(phone.rows("course_log").size(), 1u);
    EXPECT_EQ(phone.rows("course_log")[0].at("score").toInt(), 90);
    ASSERT_EQ(phone.rows("course_log_day").size(), 2u) << "one row for each day";
    // The second day's row is at index 1 because the merge appends unknown rows.
    EXPECT_EQ(phone.rows("course_log_day")[1].at("score").toInt(), 90);
    EXPECT_EQ(phone.rows("course_log_day")[1].at("courseName").toText(), "Lesson 7");
    EXPECT_EQ(phone.rows("sentence_log").size(), 1u);

    // Nothing is handed out twice, and a new device gets everything once.
    const AmfValue again =
        call("Student.synchronize",
             AmfObject{{"memberId", pupil.id}, {"syncTime", phone.rows("course_log")[0].at("syncTime")}});
    // The stamp asked with is that of the tablet's upload, the latest rows stored. Empty lists
    // show that the server hands out rows stamped later than the given time, not those stamped
    // exactly then.
    for (const Kind& kind : KINDS)
        EXPECT_TRUE(again["results"][kind.reply].items().empty()) << kind.reply;
    const AmfValue fresh = call("Student.synchronize", AmfObject{{"memberId", pupil.id}, {"syncTime", 0}});
    EXPECT_EQ(fresh["results"]["course_log"].items().size(), 1u);
    EXPECT_EQ(fresh["results"]["course_log_day"].items().size(), 2u);
    // The devices never send studentId, so the server has added it.
    EXPECT_EQ(fresh["results"]["course_log_day"][1]["studentId"].toInt(), pupil.id);
    EXPECT_TRUE(fresh["results"]["student"].isObject());
    EXPECT_TRUE(fresh["results"]["remarks"].isArray());
}

TEST_F(ServerSynchronisation, AnOlderUploadDoesNotOverwriteANewerRow) {
    const Pupil pupil = registered("pupil11");
    // Uploads without the first call, like a device that does not know what the server already
    // holds.
    const auto upload = [&](qint64 createTime, int score) {
        const AmfObject row{{"courseId", 5}, {"score", score}, {"createTime", createTime}, {"syncTime", 0}};
        return call("Student.synchronize_up",
                    AmfObject{{"memberId", pupil.id}, {"data", AmfObject{{"courseLog", AmfArray{row}}}}});
    };
    const qint64 now = getTimestamp();
    const qint64 first = upload(now, 80)["results"]["syncTime"].toInt(0);
    // This row was created 60 seconds before the stored one but arrives after it, so going by
    // order of arrival would wrongly keep the score 40.
    const qint64 second = upload(now - 60, 40)["results"]["syncTime"].toInt(0);
    // Both uploads usually fall within one second, so the clock alone would not give the second a
    // later stamp.
    EXPECT_GT(second, first) << "every upload gets a later time";

    const AmfValue rows = call("Student.synchronize", AmfObject{{"memberId", pupil.id}, {"syncTime", 0}});
    ASSERT_EQ(rows["results"]["course_log"].items().size(), 1u);
    EXPECT_EQ(rows["results"]["course_log"][0]["score"].toInt(), 80);
}

TEST_F(ServerSynchronisation, TheFirstReplyCarriesTodaysRemarksOnly) {
    const Pupil pupil = registered("pupil12");
    const qint64 now = getTimestamp();
    // Makes a day row with just the columns that matter for remarks.
    const auto day = [](int courseId, qint64 createTime, int remark) {
        return AmfObject{
            {"courseId", courseId}, {"remark", remark}, {"createTime", createTime}, {"syncTime", 0}};
    };
    AmfObject empty = day(8, now, 0);
    empty.set("score", ""); // the app counts an empty column as 0
    // Course 5 has a remark from yesterday, 86400 seconds back; 6 and 8 are from today with remark
    // 0; 7 is from today with remark 3. Course 7 alone may come back.
    const AmfArray days{day(5, now - 86400, 2), day(6, now, 0), day(7, now, 3), empty};
    ASSERT_EQ(errNo(call("Student.synchronize_up",
                         AmfObject{{"memberId", pupil.id}, {"data", AmfObject{{"courseLogDay", days}}}})),
              0);

    const AmfValue reply = call("Student.synchronize", AmfObject{{"memberId", pupil.id}, {"syncTime", 0}});
    const auto& remarks = reply["results"]["remarks"].items();
    ASSERT_EQ(remarks.size(), 1u);
    EXPECT_EQ(remarks[0]["courseId"].toInt(), 7);
    EXPECT_EQ(remarks[0]["createTime"].toInt(), now);
    EXPECT_EQ(remarks[0]["remark"].toInt(), 3);
}

} // namespace
