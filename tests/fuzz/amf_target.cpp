#include "target.h"

#include "platform/net/amf/amf_codec.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace oralnest::fuzz {
namespace {

// The first byte of an input picks what the rest is read as.
enum Form : char { PACKET, AMF3, AMF0, FORMS };

template <class T>
using Decoder = AmfDecoded<T> (*)(QByteArrayView);
template <class T>
using Encoder = QByteArray (*)(const T&);

/// How many levels a value nests, each shared value measured once, so that a value of many references takes
/// no longer to measure than to decode.
class Height {
public:
    int of(const AmfValue& value) {
        const void* shared = value.object() ? static_cast<const void*>(value.object())
                                            : static_cast<const void*>(value.array());
        if (!shared)
            return 1;
        if (const auto known = measured_.constFind(shared); known != measured_.cend())
            return *known;
        int below = 0;
        if (const AmfObject* object = value.object())
            for (const auto& member : object->members())
                below = std::max(below, of(member.second));
        if (const AmfArray* array = value.array()) {
            for (const auto& member : array->named.members())
                below = std::max(below, of(member.second));
            for (const AmfValue& item : array->items)
                below = std::max(below, of(item));
        }
        measured_.insert(shared, below + 1);
        return below + 1;
    }

private:
    QHash<const void*, int> measured_;
};

// Whatever decodes nests no deeper than the bound once its references are followed, as every later walk of
// it recurses.
Breach withinDepth(const AmfValue& value) {
    const int height = Height().of(value);
    if (height > Amf::MAX_DEPTH)
        return QString("a decoded value nests %1 levels deep").arg(height);
    return std::nullopt;
}

Breach withinDepth(const AmfPacket& packet) {
    for (const AmfHeader& header : packet.headers)
        if (Breach breach = withinDepth(header.value))
            return breach;
    for (const AmfMessage& message : packet.messages)
        if (Breach breach = withinDepth(message.body))
            return breach;
    return std::nullopt;
}

// What decodes re-encodes, and the re-encoding decodes to what encodes the same bytes again. Bytes are
// compared rather than values, as a NaN is not equal to itself.
template <class T>
Breach roundTrip(QByteArrayView bytes, Decoder<T> decode, Encoder<T> encode) {
    const AmfDecoded<T> decoded = decode(bytes);
    if (!decoded)
        return decoded.fault.reason.isEmpty() ? Breach("a failed decoding gave no reason") : std::nullopt;
    if (Breach breach = withinDepth(*decoded.value))
        return breach;
    const QByteArray encoded = encode(*decoded.value);
    const AmfDecoded<T> again = decode(encoded);
    if (!again)
        return "the re-encoding does not decode: " + again.fault.reason + " in " + hex(encoded);
    if (encode(*again.value) != encoded)
        return "the re-encoding decodes to another value: " + hex(encoded);
    return std::nullopt;
}

// A value read in one encoding also travels in the other, as a reply's values may go back in a request.
Breach crossTrip(QByteArrayView bytes, Decoder<AmfValue> decode) {
    const AmfDecoded<AmfValue> decoded = decode(bytes);
    if (!decoded)
        return std::nullopt;
    for (const Encoder<AmfValue> encode : {&Amf::encodeAmf3, &Amf::encodeAmf0}) {
        const Decoder<AmfValue> back = encode == &Amf::encodeAmf3 ? &Amf::decodeAmf3 : &Amf::decodeAmf0;
        const QByteArray encoded = encode(*decoded.value);
        if (const AmfDecoded<AmfValue> again = back(encoded); !again)
            return "the value does not decode in the other encoding: " + again.fault.reason + " in " +
                   hex(encoded);
        if (Breach breach = roundTrip<AmfValue>(encoded, back, encode))
            return breach;
    }
    return std::nullopt;
}

Breach run(QByteArrayView input) {
    if (input.isEmpty())
        return std::nullopt;
    const QByteArrayView rest = input.sliced(1);
    switch (quint8(input[0]) % FORMS) {
    case PACKET:
        return roundTrip<AmfPacket>(rest, &Amf::decodePacket, &Amf::encodePacket);
    case AMF3:
        if (Breach breach = roundTrip<AmfValue>(rest, &Amf::decodeAmf3, &Amf::encodeAmf3))
            return breach;
        return crossTrip(rest, &Amf::decodeAmf3);
    default:
        if (Breach breach = roundTrip<AmfValue>(rest, &Amf::decodeAmf0, &Amf::encodeAmf0))
            return breach;
        return crossTrip(rest, &Amf::decodeAmf0);
    }
}

// The shared vectors as whole packets, and every message body in them alone in both encodings.
QByteArrayList seeds() {
    QFile file(AMF_VECTORS);
    file.open(QIODevice::ReadOnly);
    QByteArrayList seeds;
    for (const QJsonValue& vector : QJsonDocument::fromJson(file.readAll()).array()) {
        const QByteArray packet = QByteArray::fromHex(vector["hex"].toString().toLatin1());
        seeds.append(char(PACKET) + packet);
        const AmfDecoded<AmfPacket> decoded = Amf::decodePacket(packet);
        if (!decoded)
            continue;
        for (const AmfMessage& message : decoded.value->messages) {
            seeds.append(char(AMF3) + Amf::encodeAmf3(message.body));
            seeds.append(char(AMF0) + Amf::encodeAmf0(message.body));
        }
    }
    // A value referenced from below a nest of arrays, each near half the depth bound: a few more levels on
    // either side pass it.
    AmfValue shared = 1;
    for (int level = 1; level < Amf::MAX_DEPTH / 2; ++level)
        shared = AmfArray{shared};
    AmfValue around = shared;
    for (int level = 1; level < Amf::MAX_DEPTH / 2; ++level)
        around = AmfArray{around};
    seeds.append(char(AMF3) + Amf::encodeAmf3(AmfArray{shared, around}));
    return seeds;
}

} // namespace

const Target& amfTarget() {
    // Markers of AMF3 (references, strings, objects, externalizables) and AMF0 (object end, switch).
    static const Target target{
        .name = "amf",
        .seeds = &seeds,
        .tokens = {QByteArray("\x0a\x07", 2), QByteArray("\x0a\x00", 2), QByteArray("\x09\x01\x01", 3),
                   QByteArray("\x09\x03\x01", 3), QByteArray("\x06\x00", 2), QByteArray("\x00\x00\x09", 3),
                   QByteArray("\x11", 1), QByteArray("\x0a\x13\x00", 3), "flex.messaging.io.ArrayCollection",
                   QByteArray("\x07\x00\x00", 3), QByteArray("\xff\xff\xff\xff", 4)},
        .maxSize = 8192,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
