/*
 * Checks the conversion between AMF values and table rows in both directions. Server lists are
 * encoded and decoded first, so the rows are built from values as they arrive over the wire. The
 * tests fix what happens to numbers in different forms, to nulls, to dates out of range and to
 * texts that are too long.
 */
#include "platform/net/amf/amf_codec.h"
#include "remote/amf_rows.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

using namespace oralnest;

namespace {

TEST(AmfRows, ReadsServerRowsWhateverTheNumbersTravelledAs) {
    // 1700000000 does not fit the 29-bit integer of AMF3 and travels as a double, yet it must come
    // back as a whole number. An entry that is not an object becomes an empty row, so the other
    // rows keep their positions.
    const AmfValue list = AmfArray{
        AmfObject{{"courseId", 3}, {"createTime", 1700000000.0}, {"score", "87"}, {"name", "Lesson 1"}},
        AmfObject{{"courseId", 4}, {"remark", nullptr}, {"progress", 87.5}},
        "not a row",
    };
    const Rows rows = AmfRows::toRows(*Amf::decodeAmf3(Amf::encodeAmf3(list)).value);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].columns().front().first, "courseId");
    EXPECT_EQ(rows[0].integer("courseId"), 3);
    EXPECT_EQ(rows[0].value("createTime").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows[0].integer("createTime"), 1700000000);
    EXPECT_EQ(rows[0].integer("score"), 87);
    EXPECT_EQ(rows[0].text("name"), "Lesson 1");
    EXPECT_FALSE(rows[1].value("remark").isValid());
    EXPECT_EQ(rows[1].value("progress").toDouble(), 87.5);
    EXPECT_TRUE(rows[2].columns().empty());
}

TEST(AmfRows, ReadsADateThatNoTimeHoldsAsNone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // None of these fits a signed 64-bit count of milliseconds, which ends near 9.2e18 either way,
    // so each must give an invalid variant.
    for (const double millis : {nan, infinity, -infinity, 1e300, -1e19}) {
        SCOPED_TRACE(millis);
        const QVariant read = AmfRows::toVariant(AmfDate{millis});
        EXPECT_FALSE(read.isValid()) << read.toString().toStdString();
    }
    EXPECT_EQ(AmfRows::toVariant(AmfDate{1.7e12}).toDateTime().toMSecsSinceEpoch(), qint64(1.7e12));
}

TEST(AmfRows, LeavesOutAServerRowWithATextPastItsBound) {
    const QString megabyte(1024 * 1024, 'a');
    // The bound itself is still allowed, and one character more drops the row. The limit covers
    // byte arrays as well, and one long field is enough to lose the whole row, as with lesson 5.
    const AmfValue list = AmfArray{
        AmfObject{{"courseId", 1}, {"courseName", QString(AmfRows::LONGEST_TEXT, 'a')}},
        AmfObject{{"courseId", 2}, {"courseName", QString(AmfRows::LONGEST_TEXT + 1, 'a')}},
        AmfObject{{"courseId", 3}, {"coursePage", megabyte}},
        AmfObject{{"courseId", 4}, {"coursePage", QByteArray(AmfRows::LONGEST_TEXT + 1, 'a')}},
        AmfObject{{"courseId", 5}, {"courseName", megabyte}, {"coursePage", "12"}},
        AmfObject{{"courseId", 6}, {"courseName", "Lesson 6"}},
    };
    const Rows rows = AmfRows::toRows(*Amf::decodeAmf3(Amf::encodeAmf3(list)).value);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("courseId"), 1);
    EXPECT_EQ(rows[1].integer("courseId"), 6);
}

// A column without a value is sent as null and not as undefined. Reading the object back must give
// an equal row, with columns in the same order.
TEST(AmfRows, SendsRowsAsObjectsInColumnOrder) {
    Row row;
    row.append("id", 5);
    row.append("syncTime", qint64(1700000000));
    row.append("courseName", "第一课");
    row.append("remark", QVariant());
    const AmfValue sent = AmfRows::toAmf(Rows{row});
    const AmfObject* object = sent[0].object();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->members().front().first, "id");
    EXPECT_EQ(sent[0]["id"], AmfValue(5));
    EXPECT_EQ(sent[0]["syncTime"].toInt(), 1700000000);
    EXPECT_EQ(sent[0]["courseName"].toText(), "第一课");
    EXPECT_TRUE(sent[0]["remark"].isNull());
    EXPECT_FALSE(sent[0]["remark"].isUndefined());
    EXPECT_EQ(AmfRows::toRow(sent[0]), row);
}

} // namespace
