/*
 * Checks the AMF codec against vectors read from a file, by encoding values and decoding them
 * again, and with input the decoder must refuse. toJson, normalised and text bring decoded values
 * and the vectors' JSON to one string form for comparison. Further helpers, such as nested,
 * referencedBelow and doubling, build input at the edge of a limit, and AmfBoundTest decodes one
 * input within the limit and one beyond it. Decoding gives a result that tests as false on failure
 * and then carries a fault with a reason.
 */
#include "platform/net/amf/amf_codec.h"
#include "support/environment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace oralnest;

namespace {

/// The value as the vectors write it: a typed object's class as "$class", an array with named entries as an
/// object that also holds its dense items under their index.
QJsonValue toJson(const AmfValue& value) {
    if (const AmfObject* object = value.object()) {
        QJsonObject json;
        if (!object->className.isEmpty())
            json["$class"] = object->className;
        for (const auto& [name, member] : object->members())
            json[name] = toJson(member);
        return json;
    }
    if (const AmfArray* array = value.array()) {
        // Without named entries the dense items make a plain JSON array. A mixed array takes the
        // longer form below: the items x and y with k = v give the keys 0, 1 and k.
        if (array->named.members().empty()) {
            QJsonArray json;
            for (const AmfValue& item : array->items)
                json.append(toJson(item));
            return json;
        }
        QJsonObject json;
        for (size_t i = 0; i < array->items.size(); ++i)
            json[QString::number(i)] = toJson(array->items[i]);
        for (const auto& [name, member] : array->named.members())
            json[name] = toJson(member);
        return json;
    }
    if (value.isNull())
        return QJsonValue::Null;
    if (value.isNumber())
        return *value.toNumber();
    // Read from the storage and not through toText, which would turn true into the text "true" and
    // lose the type. What is left after this, such as a date, is compared by its text.
    if (const auto* flag = std::get_if<bool>(&value.storage()))
        return *flag;
    return value.toText();
}

/// Numbers compared as doubles, whichever way the parser stored them.
QJsonValue normalised(const QJsonValue& value) {
    // Objects and arrays are rebuilt recursively, so that numbers nested inside them are converted
    // too.
    if (value.isObject()) {
        QJsonObject json;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            json[it.key()] = normalised(it.value());
        return json;
    }
    if (value.isArray()) {
        QJsonArray json;
        for (const QJsonValue& item : value.toArray())
            json.append(normalised(item));
        return json;
    }
    if (value.isDouble())
        return QJsonValue(value.toDouble());
    return value;
}

// A JSON document has an array or object at its root, so the value is wrapped: 5 becomes [5].
// QJsonObject keeps its keys sorted, so the order of members does not show in this text; the
// member tests further down check it.
std::string text(const QJsonValue& value) {
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

namespace oralnest {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of AmfValue
// and not in the unnamed one around it. A failed comparison then prints readable JSON.
void PrintTo(const AmfValue& value, std::ostream* out) {
    *out << text(toJson(value));
}
} // namespace oralnest

namespace {

// One entry of the vector file: bytes is its hex field decoded, json the whole entry with the
// expected values.
struct Vector {
    QString name;
    QByteArray bytes;
    QJsonObject json;
};

// Also runs while the parameterised tests are registered, before the first test starts, so a
// missing file shows up there and not as one failed case.
std::vector<Vector> vectors() {
    QFile file(AMF_VECTORS);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the AMF vectors are missing");
    std::vector<Vector> all;
    for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = entry.toObject();
        all.push_back(
            {object["name"].toString(), QByteArray::fromHex(object["hex"].toString().toLatin1()), object});
    }
    return all;
}

class AmfVectorTest : public testing::TestWithParam<Vector> {};

TEST_P(AmfVectorTest, DecodesToTheExpectedValue) {
    const Vector& vector = GetParam();
    const auto decoded = Amf::decodePacket(vector.bytes);
    ASSERT_TRUE(decoded) << decoded.fault.reason.toStdString() << " at " << decoded.fault.offset;
    const AmfPacket& packet = *decoded.value;
    EXPECT_EQ(packet.version, vector.json["version"].toInt());
    ASSERT_EQ(packet.messages.size(), 1u);
    EXPECT_EQ(packet.messages[0].targetUri, vector.json["target"].toString());
    EXPECT_EQ(packet.messages[0].responseUri, vector.json["response"].toString());
    EXPECT_EQ(text(toJson(packet.messages[0].body)), text(normalised(vector.json["expected"])));

    const QJsonArray headers = vector.json["headers"].toArray();
    // This has to end the test when it fails, because the loop indexes packet.headers by the
    // vector's count.
    ASSERT_EQ(packet.headers.size(), size_t(headers.size()));
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const QJsonObject header = headers[i].toObject();
        EXPECT_EQ(packet.headers[size_t(i)].name, header["name"].toString());
        EXPECT_EQ(packet.headers[size_t(i)].mustUnderstand, header["mustUnderstand"].toBool());
        EXPECT_EQ(text(toJson(packet.headers[size_t(i)].value)), text(normalised(header["value"])));
    }
}

// Compares values and not bytes, so our encoding is free to differ from the vector's.
TEST_P(AmfVectorTest, SurvivesOurOwnEncoding) {
    const auto decoded = Amf::decodePacket(GetParam().bytes);
    ASSERT_TRUE(decoded);
    const QByteArray encoded = Amf::encodePacket(*decoded.value);
    const auto again = Amf::decodePacket(encoded);
    ASSERT_TRUE(again) << again.fault.reason.toStdString();
    EXPECT_EQ(*again.value, *decoded.value);
}

// Tries the prefixes from empty up to one byte short, so that a partly received packet cannot pass
// for a whole one.
TEST_P(AmfVectorTest, FaultsWhenCutShortAnywhere) {
    const QByteArray& bytes = GetParam().bytes;
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Amf::decodePacket(bytes.left(length))) << "cut at " << length;
}

INSTANTIATE_TEST_SUITE_P(Vectors, AmfVectorTest, testing::ValuesIn(vectors()),
                         [](const auto& info) { return info.param.name.toStdString(); });

// Here the bytes themselves must match, so the order of the argument's members matters. Comparing
// in hex keeps a mismatch readable.
TEST(AmfEncoding, WritesACallAsTheIndependentEncoderDoes) {
    const AmfObject argument{
        {"account", "pupil01"}, {"password", "example"}, {"name", "王小明"}, {"grade", 3}};
    const AmfPacket packet{3, {}, {AmfMessage::request("Student.login", 1, {argument})}};
    const auto all = vectors();
    const auto vector = std::ranges::find(all, QString("request_student_login"), &Vector::name);
    ASSERT_NE(vector, all.end());
    EXPECT_EQ(Amf::encodePacket(packet).toHex(), vector->bytes.toHex());
}

AmfValue sample() {
    // Used twice below through the same pointer, so that the encoder meets one object twice and
    // can write a reference.
    const auto shared = std::make_shared<const AmfObject>(AmfObject{{"unit", "Unit 1"}});
    AmfObject typed{{"id", 1}, {"name", "李雷"}};
    typed.className = "example.Pupil";
    AmfObject typedAgain{{"id", 2}, {"name", "韩梅梅"}};
    typedAgain.className = "example.Pupil";
    AmfArray mixed{"x", "y"};
    mixed.named.set("k", "v");
    // The whole numbers sit on both sides of the length steps in AMF3's integer form, 127/128 and
    // 16383/16384, and at the ends of its 29-bit range, 2^28 - 1 and -2^28. The repeated text and
    // the two objects of one class bring in text and traits references. The byte array needs its
    // explicit length because it starts with a zero byte.
    return AmfObject{
        {"integers", AmfArray{0, 127, 128, 16383, 16384, 268435455, -1, -268435456}},
        {"doubles", AmfArray{87.5, -0.25, 0.1, 1e300}},
        {"texts", AmfArray{"", "apple", "apple", "𠮷😀"}},
        {"flags", AmfArray{true, false, nullptr, AmfValue()}},
        {"shared", AmfArray{AmfValue(shared), AmfValue(shared)}},
        {"typed", AmfArray{typed, typedAgain}},
        {"mixed", mixed},
        {"empty", AmfArray{}},
        {"emptyObject", AmfObject{}},
        {"date", AmfDate{1700000000000.0}},
        {"xml", AmfXml{"<a b=\"1\"/>"}},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
    };
}

TEST(AmfEncoding, RoundTripsEveryKindOfValue) {
    const AmfValue value = sample();
    const auto decoded = Amf::decodeAmf3(Amf::encodeAmf3(value));
    ASSERT_TRUE(decoded) << decoded.fault.reason.toStdString();
    EXPECT_EQ(*decoded.value, value);
}

// An AMF3 integer has 29 bits with its sign, so 268435455 = 2^28 - 1 still gets the integer marker
// 4, while 268435456 gets the double marker 5. These values are far below 2^53, so a double holds
// them exactly.
TEST(AmfEncoding, SendsWholeNumbersBeyond29BitsAsDoubles) {
    for (const qint64 wide : {qint64(268435456), qint64(-268435457), qint64(1700000000000)}) {
        const QByteArray encoded = Amf::encodeAmf3(wide);
        EXPECT_EQ(encoded[0], '\x05');
        EXPECT_EQ(Amf::decodeAmf3(encoded).value->toInt(), wide);
    }
    EXPECT_EQ(Amf::encodeAmf3(268435455)[0], '\x04');
}

TEST(AmfEncoding, UsesReferencesForRepeatedTextsTraitsAndObjects) {
    const QByteArray once = Amf::encodeAmf3(AmfArray{sample()});
    // The object is moved behind one shared pointer, so both items of the array are the same
    // object. The second may then cost a reference, at most 3 bytes, instead of a full copy.
    const auto shared =
        std::make_shared<const AmfObject>(sample().object() ? *sample().object() : AmfObject{});
    const QByteArray twice = Amf::encodeAmf3(AmfArray{AmfValue(shared), AmfValue(shared)});
    EXPECT_LT(twice.size(), once.size() + 4);
    const QByteArray text = Amf::encodeAmf3(AmfArray{"repeated", "repeated"});
    EXPECT_EQ(text.count("repeated"), 1);
}

TEST(AmfEncoding, RoundTripsThroughAmf0WithWholeNumbersAsDoubles) {
    const AmfObject value{{"n", 5}, {"s", "文"}, {"list", AmfArray{1.5, "a"}}, {"none", nullptr}};
    const auto decoded = Amf::decodeAmf0(Amf::encodeAmf0(value));
    ASSERT_TRUE(decoded);
    // The whole number 5 comes back as a double, and the comparison has to name it as one.
    EXPECT_EQ((*decoded.value)["n"], AmfValue(5.0));
    EXPECT_EQ((*decoded.value)["list"], AmfValue(AmfArray{1.5, "a"}));
    EXPECT_EQ((*decoded.value)["s"].toText(), "文");
    EXPECT_TRUE((*decoded.value)["none"].isNull());
}

TEST(AmfEncoding, RoundTripsAPacketWithHeadersAndAFault) {
    const AmfPacket packet{
        3,
        {{"Session", true, AmfObject{{"ok", "abc"}}}},
        {AmfMessage::result(1, AmfObject{{"err_no", 0}}), AmfMessage::fault(2, "Server.Call", "密码错误")}};
    const auto decoded = Amf::decodePacket(Amf::encodePacket(packet));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded.value, packet);
    EXPECT_TRUE(decoded.value->messages[1].isFault());
    // The number is read back from the address of the reply: the fault was made for call 2, hence
    // "/2".
    EXPECT_EQ(decoded.value->messages[1].answeredIndex(), "/2");
    EXPECT_TRUE(decoded.value->messages[0].isResult());
}

// The request's number 3 gives the response address /3, and a result appends /onResult to it.
// answeredIndex takes the ending off again, so a reply can be matched to its call.
TEST(AmfEncoding, AnswersARequestAtItsResponseAddress) {
    const AmfMessage request = AmfMessage::request("Student.login", 3, {AmfObject{}});
    EXPECT_EQ(request.resultFor(1).targetUri, "/3/onResult");
    EXPECT_EQ(request.resultFor(1).answeredIndex(), "/3");
    EXPECT_TRUE(request.faultFor("Server.Call", "x").isFault());
    EXPECT_EQ(request.faultFor("Server.Call", "x").answeredIndex(), "/3");
}

struct Hostile {
    const char* name;
    QByteArray bytes;
    // Picks the decoder: AMF0 when set, otherwise AMF3.
    bool amf0 = false;
};

QByteArray repeated(const QByteArray& part, int times, const QByteArray& end) {
    return part.repeated(times) + end;
}

class AmfHostileTest : public testing::TestWithParam<Hostile> {};

// A refusal must come back as a fault with a reason, not as an exception or a partial value.
TEST_P(AmfHostileTest, EndsInAFault) {
    const Hostile& input = GetParam();
    const auto decoded = input.amf0 ? Amf::decodeAmf0(input.bytes) : Amf::decodeAmf3(input.bytes);
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(decoded.fault.reason.isEmpty());
}

// The deep inputs come from repeated, which writes one opening part 10,000 times, far more levels
// than the depth bound tested below lets through. Empty input has to be a fault too, not an
// undefined value.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AmfHostileTest,
    testing::Values(
        Hostile{"self_referencing_object", QByteArray::fromHex("0a0b0103610a0001")},
        Hostile{"self_referencing_array", QByteArray::fromHex("0903010900")},
        Hostile{"amf0_self_reference",
                QByteArray::fromHex("0300016107000000"
                                    "09"),
                true},
        Hostile{"text_of_2_28_bytes", QByteArray::fromHex("06ffffffff") + "short"},
        Hostile{"array_of_2_28_items", QByteArray::fromHex("09ffffffff01") + "0000"},
        Hostile{"bytes_of_2_28", QByteArray::fromHex("0cffffffff") + "short"},
        Hostile{"sealed_members_of_2_24", QByteArray::fromHex("0abfffff0301")},
        Hostile{"sealed_member_without_a_name", QByteArray::fromHex("0a1301010401")},
        Hostile{"amf0_long_text_of_2_28", QByteArray::fromHex("0c10000000") + "short", true},
        Hostile{"amf0_strict_array_of_2_28", QByteArray::fromHex("0a10000000") + "short", true},
        Hostile{"nested_10000_arrays",
                repeated(QByteArray::fromHex("090301"), 10000, QByteArray::fromHex("01"))},
        Hostile{"nested_10000_objects", repeated(QByteArray::fromHex("0a0b010361"), 10000, "\x01")},
        Hostile{"amf0_nested_10000", repeated(QByteArray::fromHex("0a00000001"), 10000, "\x05"), true},
        Hostile{"unread_text_reference", QByteArray::fromHex("0602")},
        Hostile{"unread_object_reference", QByteArray::fromHex("0a02")},
        Hostile{"unread_traits_reference", QByteArray::fromHex("0a05")},
        Hostile{"unknown_externalizable", QByteArray::fromHex("0a0707") + "foo.Bar" + "\x01"},
        Hostile{"unsupported_marker", QByteArray::fromHex("0d0300")},
        Hostile{"amf0_object_without_end", QByteArray::fromHex("030001610500000a"), true},
        Hostile{"empty", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmfHostile, RefusesReferencesThatWouldExpandWithoutEnd) {
    // Each level holds the level below twice, written once and then referenced: small on the wire, 2^40
    // values when walked.
    AmfValue doubling = AmfArray{1};
    // Copies of an AmfValue share their content, which is why 40 rounds of doubling can be built
    // and encoded at all.
    for (int level = 0; level < 40; ++level)
        doubling = AmfArray{doubling, doubling};
    const QByteArray bytes = Amf::encodeAmf3(doubling);
    EXPECT_LT(bytes.size(), 400);
    const auto decoded = Amf::decodeAmf3(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(decoded.fault.reason, "references that expand too far");

    // The same shape with 16 rounds is accepted: 2^17 - 1 arrays and 2^16 numbers, 196,607 values
    // when walked.
    AmfValue shallow = AmfArray{1};
    for (int level = 0; level < 16; ++level)
        shallow = AmfArray{shallow, shallow};
    EXPECT_TRUE(Amf::decodeAmf3(Amf::encodeAmf3(shallow)));
}

TEST(AmfExternalizable, ReadsNoMemberNamesWhateverItsHeaderCounts) {
    // The bits above the flags count nothing for an externalizable class: the wrapped value follows the
    // class name at once. Read as names, a count of 10,000, sent once and referenced by every later wrapper,
    // made each three-byte wrapper cost 10,000 names.
    const QByteArray collection = "flex.messaging.io.ArrayCollection";
    for (const quint8 count : {0, 1, 7}) {
        SCOPED_TRACE(count);
        // The counts 0, 1 and 7 give the header bytes 0x07, 0x17 and 0x77. The class name has 33
        // characters, written as 33 << 1 | 1 = 67, which still fits a length of one byte.
        const QByteArray wrapper =
            '\x0a' + QByteArray(1, char(count << 4 | 0x07)) + char(collection.size() << 1 | 1) + collection;
        // [wrapper([5]), wrapper by its traits' reference([6])]
        const auto decoded = Amf::decodeAmf3(QByteArray::fromHex("090501") + wrapper +
                                             QByteArray::fromHex("0903010405") + QByteArray::fromHex("0a01") +
                                             QByteArray::fromHex("090301"
                                                                 "0406"));
        ASSERT_TRUE(decoded) << decoded.fault.reason.toStdString();
        // The wrappers leave no trace in the value: the array each one holds stands in its place.
        EXPECT_EQ(*decoded.value, AmfValue(AmfArray{AmfArray{5}, AmfArray{6}}));
    }
}

TEST(AmfHostile, RefusesAPacketThatAnnouncesMoreThanItHolds) {
    EXPECT_FALSE(Amf::decodePacket(QByteArray::fromHex("0003ffff")));
    EXPECT_FALSE(Amf::decodePacket(QByteArray::fromHex("00030000ffff")));
    EXPECT_FALSE(Amf::decodePacket(QByteArray::fromHex("000300000001000141000142"
                                                       "7fffffff"
                                                       "01")));
}

/// An anonymous dynamic AMF3 object written member by member, names inline each time, so that a name may
/// come twice as no encoder of ours would send it.
QByteArray dynamicObject(const std::vector<std::pair<QByteArray, int>>& members) {
    // Length and value are written as single bytes, which holds for names under 64 bytes and
    // values from 0 to 127; the largest value used is 102. The name m0 gets the length byte 2 << 1
    // | 1 = 5.
    QByteArray bytes = QByteArray::fromHex("0a0b01");
    for (const auto& [name, value] : members)
        bytes += char(name.size() << 1 | 1) + name + '\x04' + char(value);
    return bytes + '\x01';
}

/// The same as an AMF0 object.
QByteArray amf0Object(const std::vector<std::pair<QByteArray, int>>& members) {
    // The literals with a zero byte need their explicit length, or they would end at that byte.
    // The high byte of the name's length is fixed at zero, so names must stay under 256 bytes.
    QByteArray bytes("\x03", 1);
    for (const auto& [name, value] : members)
        bytes += QByteArray("\x00", 1) + char(name.size()) + name + Amf::encodeAmf0(double(value));
    return bytes + QByteArray("\x00\x00\x09", 3);
}

TEST(AmfObjectMembers, KeepTheirOrderAndADuplicateTakesTheFirstPlaceWithTheLastValue) {
    // Small objects are scanned and larger ones indexed; the behaviour is the same on both sides of that.
    for (const int count : {2, 15, 16, 17, 60}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<QByteArray, int>> wire;
        for (int i = 0; i < count; ++i)
            wire.emplace_back("m" + QByteArray::number(i), i);
        // Three repeats follow the first run of names, so m0 gets 0, 100 and 102, and the last
        // name gets 101 over its first value. With count 2 the result is m0 = 102, m1 = 101.
        const QByteArray last = "m" + QByteArray::number(count - 1);
        wire.emplace_back("m0", 100);
        wire.emplace_back(last, 101);
        wire.emplace_back("m0", 102);

        AmfObject built;
        for (const auto& [name, value] : wire)
            built.set(QString::fromUtf8(name), value);
        const auto amf3 = Amf::decodeAmf3(dynamicObject(wire));
        const auto amf0 = Amf::decodeAmf0(amf0Object(wire));
        ASSERT_TRUE(amf3 && amf0);
        // One rule has to hold for three ways of filling an object: set, the AMF3 decoder and the
        // AMF0 decoder.
        for (const AmfObject* object :
             {static_cast<const AmfObject*>(&built), amf3.value->object(), amf0.value->object()}) {
            ASSERT_TRUE(object);
            ASSERT_EQ(object->size(), count);
            for (int i = 0; i < count; ++i) {
                const auto& [name, value] = object->members()[size_t(i)];
                EXPECT_EQ(name, QString("m%1").arg(i));
                const int expected = i == 0 ? 102 : (i == count - 1 ? 101 : i);
                EXPECT_EQ(value.toInt(), expected) << name.toStdString();
                // The addresses are compared, so find must return the stored member itself and not
                // a copy or an older duplicate.
                EXPECT_EQ(object->find(name), &value);
            }
            // A name that is just the beginning of others must not match.
            EXPECT_EQ(object->find(u"m"), nullptr);
            EXPECT_EQ(object->find(QString("m%1").arg(count)), nullptr);
        }
        EXPECT_EQ(*amf3.value, AmfValue(built));
    }
}

// The names all differ, so the object has exactly count members, which the bounds below rely on.
AmfObject membersOf(qint64 count) {
    AmfObject object;
    for (qint64 i = 0; i < count; ++i)
        object.set(QString("m%1").arg(i), 1);
    return object;
}

AmfObject typed(AmfObject object) {
    object.className = "example.Row";
    return object;
}

AmfArray named(AmfObject entries) {
    AmfArray array;
    array.named = std::move(entries);
    return array;
}

// The loop starts at 1 because the value itself counts as a level: nested(1) is the bare value and
// nested(3) is [[1]].
AmfValue nested(int depth, AmfValue value = 1) {
    for (int level = 1; level < depth; ++level)
        value = AmfArray{value};
    return value;
}

/// A value of `below` levels, then the same value again, written as a reference, under `above` arrays more:
/// `above + below + 1` levels deep once the reference is followed, though no more than either on the wire.
AmfValue referencedBelow(int above, int below) {
    // With 2 above and 2 below the result is [[1], [[[1]]]], which is 2 + 2 + 1 = 5 levels deep.
    const AmfValue shared = nested(below);
    AmfValue around = shared;
    for (int level = 0; level < above; ++level)
        around = AmfArray{around};
    return AmfArray{shared, around};
}

/// The same in AMF0, whose encoder writes no references: `below` strict arrays around null, then `above`
/// strict arrays around a reference to the first of them.
QByteArray amf0ReferencedBelow(int above, int below) {
    // Once the reference is followed, 62 above and 64 below make 1 + 62 + 64 arrays and the null,
    // 128 levels; 63 above makes 129. The cases below pass these numbers as literals, so they do
    // not move with Amf::MAX_DEPTH.
    const QByteArray single = QByteArray::fromHex("0a00000001");
    return QByteArray::fromHex("0a00000002") + single.repeated(below) + '\x05' + single.repeated(above) +
           QByteArray::fromHex("070001");
}

/// One text, written once and then referenced, `times` times over.
AmfValue repeatedText(qint64 bytes, int times) {
    // The letter takes one byte, so the decoded size is bytes * times although the text is encoded
    // once.
    return AmfArray(std::vector<AmfValue>(size_t(times), QString(qsizetype(bytes), QChar('t'))));
}

/// An array that holds the one below it twice, `levels` deep: written once a level, 2^levels values walked.
AmfValue doubling(int levels) {
    AmfValue value = AmfArray{1};
    for (int level = 0; level < levels; ++level)
        value = AmfArray{value, value};
    return value;
}

// Puts the bodies into one packet as results numbered from 1, so that a bound counted over the
// packet can be passed by bodies that keep within it alone.
QByteArray packetOf(std::vector<AmfValue> bodies) {
    AmfPacket packet;
    for (size_t i = 0; i < bodies.size(); ++i)
        packet.messages.push_back(AmfMessage::result(int(i + 1), std::move(bodies[i])));
    return Amf::encodePacket(packet);
}

// The inputs are functions, so the large ones are built when their case runs and not while the
// tests are registered.
struct Bound {
    const char* name;
    /// The largest input within the bound, and one just beyond it.
    std::function<QByteArray()> within;
    std::function<QByteArray()> beyond;
    // Compared word for word, so a case cannot pass because a different check refused its input.
    QString reason;
    enum { AMF3, AMF0, PACKET } form = AMF3;

    friend void PrintTo(const Bound& bound, std::ostream* out) { *out << bound.name; }
};

class AmfBoundTest : public testing::TestWithParam<Bound> {};

TEST_P(AmfBoundTest, HoldsUpToTheBoundAndRefusesWhatPassesIt) {
    const Bound& bound = GetParam();
    // Values and packets decode to different types, so the lambda returns the fault, which both
    // results have. An empty reason means the input was accepted.
    const auto decode = [&](const QByteArray& bytes) {
        switch (bound.form) {
        case Bound::AMF0:
            return Amf::decodeAmf0(bytes).fault;
        case Bound::PACKET:
            return Amf::decodePacket(bytes).fault;
        default:
            return Amf::decodeAmf3(bytes).fault;
        }
    };
    EXPECT_EQ(decode(bound.within()).reason, "");
    EXPECT_EQ(decode(bound.beyond()).reason, bound.reason);
}

// Built from the codec's own constant, so a changed limit changes the expected text with it.
const QString TOO_MANY_MEMBERS = QString("an object of more than %1 members").arg(Amf::MAX_MEMBERS);
const QString TOO_MANY_BYTES =
    QString("more than %1 bytes of texts and bytes once decoded").arg(Amf::MAX_DECODED_BYTES);
constexpr qint64 MEGABYTE = 1 << 20;

// The member, depth and text cases pair an input at the limit with one a single step beyond: one
// member, one level or one megabyte more. For depth_through_references an even MAX_DEPTH gives
// MAX_DEPTH / 2 + (MAX_DEPTH / 2 - 1) + 1 = MAX_DEPTH.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AmfBoundTest,
    testing::Values(
        Bound{"dynamic_members", [] { return Amf::encodeAmf3(membersOf(Amf::MAX_MEMBERS)); },
              [] { return Amf::encodeAmf3(membersOf(Amf::MAX_MEMBERS + 1)); }, TOO_MANY_MEMBERS},
        Bound{"sealed_members", [] { return Amf::encodeAmf3(typed(membersOf(Amf::MAX_MEMBERS))); },
              [] { return Amf::encodeAmf3(typed(membersOf(Amf::MAX_MEMBERS + 1))); }, TOO_MANY_MEMBERS},
        Bound{"named_array_entries", [] { return Amf::encodeAmf3(named(membersOf(Amf::MAX_MEMBERS))); },
              [] { return Amf::encodeAmf3(named(membersOf(Amf::MAX_MEMBERS + 1))); }, TOO_MANY_MEMBERS},
        Bound{"amf0_members", [] { return Amf::encodeAmf0(membersOf(Amf::MAX_MEMBERS)); },
              [] { return Amf::encodeAmf0(membersOf(Amf::MAX_MEMBERS + 1)); }, TOO_MANY_MEMBERS, Bound::AMF0},
        Bound{"amf0_ecma_array", [] { return Amf::encodeAmf0(named(membersOf(Amf::MAX_MEMBERS))); },
              [] { return Amf::encodeAmf0(named(membersOf(Amf::MAX_MEMBERS + 1))); }, TOO_MANY_MEMBERS,
              Bound::AMF0},
        Bound{"depth", [] { return Amf::encodeAmf3(nested(Amf::MAX_DEPTH)); },
              [] { return Amf::encodeAmf3(nested(Amf::MAX_DEPTH + 1)); }, "nested too deeply"},
        // AMF0 carries a byte array behind the switch to AMF3, as one value at one level.
        Bound{"amf0_depth_to_a_byte_array",
              [] { return Amf::encodeAmf0(nested(Amf::MAX_DEPTH, QByteArray("b"))); },
              [] { return Amf::encodeAmf0(nested(Amf::MAX_DEPTH + 1, QByteArray("b"))); },
              "nested too deeply", Bound::AMF0},
        Bound{"depth_through_references",
              [] { return Amf::encodeAmf3(referencedBelow(Amf::MAX_DEPTH / 2, Amf::MAX_DEPTH / 2 - 1)); },
              [] { return Amf::encodeAmf3(referencedBelow(Amf::MAX_DEPTH / 2, Amf::MAX_DEPTH / 2)); },
              "nested too deeply"},
        Bound{"amf0_depth_through_references", [] { return amf0ReferencedBelow(62, 64); },
              [] { return amf0ReferencedBelow(63, 64); }, "nested too deeply", Bound::AMF0},
        Bound{"referenced_texts", [] { return Amf::encodeAmf3(repeatedText(MEGABYTE, 64)); },
              [] { return Amf::encodeAmf3(repeatedText(MEGABYTE, 65)); }, TOO_MANY_BYTES},
        Bound{"referenced_texts_over_a_packet", // each message within alone, as below
              [] {
                  return packetOf({repeatedText(MEGABYTE, 32), repeatedText(MEGABYTE, 32)});
              },
              [] {
                  // 32 and 33 megabytes are within the bound one by one. Their sum of 65 is
                  // refused, so the count has to run on from message to message.
                  return packetOf({repeatedText(MEGABYTE, 32), repeatedText(MEGABYTE, 33)});
              },
              TOO_MANY_BYTES, Bound::PACKET},
        // Each of the two messages beyond would be within the bound alone.
        Bound{"referenced_values_over_a_packet",
              [] {
                  return packetOf({doubling(17), doubling(17)});
              },
              [] {
                  // doubling(18) walks to 2^19 - 1 arrays and 2^18 numbers, 786,431 values, and
                  // two of them are refused. Two of doubling(17) come to 786,430 and pass.
                  return packetOf({doubling(18), doubling(18)});
              },
              "references that expand too far", Bound::PACKET}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmfValueReading, IsLenientAboutHowNumbersTravel) {
    struct Case {
        AmfValue value;
        std::optional<qint64> integer;
        QString text;
    };
    // A text that reads as a whole number counts as one, even with blanks around it or a zero
    // fraction, but 12.5 gives no integer instead of being cut to 12. toText leaves the blanks in
    // place and turns null into an empty text.
    const Case cases[] = {
        {12, 12, "12"},
        {12.0, 12, "12"},
        {1700000000000.0, 1700000000000, "1700000000000"},
        {"12", 12, "12"},
        {" 7 ", 7, " 7 "},
        {"3.0", 3, "3.0"},
        {12.5, std::nullopt, "12.5"},
        {"abc", std::nullopt, "abc"},
        {nullptr, std::nullopt, ""},
        {true, std::nullopt, "true"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toInt(), c.integer) << c.text.toStdString();
        EXPECT_EQ(c.value.toText(), c.text);
    }
}

TEST(AmfValueReading, GivesUndefinedForWhatIsMissing) {
    // A lookup that finds nothing gives an undefined value that can be looked into again, so a
    // chain of names needs no checks between its steps. The year is a text and still reads as a
    // number; looking deeper into it gives the caller's default, -1.
    const AmfValue reply = AmfObject{{"results", AmfObject{{"student", AmfObject{{"year", "3"}}}}}};
    EXPECT_EQ(reply["results"]["student"]["year"].toInt(), 3);
    EXPECT_TRUE(reply["results"]["missing"]["year"].isUndefined());
    EXPECT_TRUE(reply[0].isUndefined());
    EXPECT_EQ(reply["results"]["student"]["year"]["deeper"].toInt(-1), -1);
    // The text 0 is false although it is not empty.
    EXPECT_FALSE(AmfValue("0").toBool());
    EXPECT_TRUE(AmfValue(1).toBool());
}

} // namespace
