#include "platform/net/amf/amf_codec.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <deque>

namespace oralnest {
namespace {

/// Thrown inside the decoder only; the entry points turn it into a fault.
struct Broken {
    QString reason;
};

/// Collection classes that remoting servers send as externalizable wrappers around one plain value.
bool isWrapper(const QString& className) {
    return className == "flex.messaging.io.ArrayCollection" || className == "flex.messaging.io.ObjectProxy";
}

/// The bytes of one value, read front to back with every length checked against what is left.
class Input {
public:
    explicit Input(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype position() const { return position_; }
    qsizetype left() const { return bytes_.size() - position_; }
    bool atEnd() const { return left() == 0; }

    QByteArrayView take(qint64 count) {
        if (count < 0 || count > left())
            throw Broken{"the data ends early"};
        const QByteArrayView taken = bytes_.sliced(position_, qsizetype(count));
        position_ += qsizetype(count);
        return taken;
    }

    quint8 byte() { return quint8(take(1)[0]); }
    quint16 u16() { return qFromBigEndian<quint16>(take(2).data()); }
    quint32 u32() { return qFromBigEndian<quint32>(take(4).data()); }
    double number() {
        const quint64 bits = qFromBigEndian<quint64>(take(8).data());
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString utf8(qint64 count) { return QString::fromUtf8(take(count)); }

    /// A count of things each at least one byte long.
    qint64 count(qint64 announced) const {
        if (announced > left())
            throw Broken{QString("a count of %1 with %2 bytes left").arg(announced).arg(left())};
        return announced;
    }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

/// Room for the announced items, but never much more than a small reply needs: a count is checked only
/// against the bytes left, and each item can take 32 times its wire size in memory.
size_t reservation(qint64 count) {
    return size_t(std::min<qint64>(count, 1024));
}

/// Values, and bytes of texts and byte arrays, counted as a walk of the decoded value meets them.
struct Cost {
    qint64 values = 0;
    qint64 bytes = 0;

    Cost operator-(const Cost& other) const { return {values - other.values, bytes - other.bytes}; }
};

/// What one decoding may cost: how deep it nests, and how many values and bytes it holds once every reference
/// is followed, so that shared values referenced over and over cannot make something that is endless to walk.
struct Limits {
    int depth = 0;
    /// The deepest level reached since the innermost complex value still being read began.
    int deepest = 0;
    Cost spent;

    void reach(int level) {
        if (level > Amf::MAX_DEPTH)
            throw Broken{"nested too deeply"};
        deepest = std::max(deepest, level);
    }

    void charge(Cost cost) {
        spent.values += cost.values;
        spent.bytes += cost.bytes;
        if (spent.values > Amf::MAX_EXPANDED)
            throw Broken{"references that expand too far"};
        if (spent.bytes > Amf::MAX_DECODED_BYTES)
            throw Broken{
                QString("more than %1 bytes of texts and bytes once decoded").arg(Amf::MAX_DECODED_BYTES)};
    }
    void chargeBytes(qint64 bytes) { charge({0, bytes}); }
};

/// Counts the members of one object as they are read.
class Members {
public:
    void count() { check(++read_); }
    static void check(qint64 members) {
        if (members > Amf::MAX_MEMBERS)
            throw Broken{QString("an object of more than %1 members").arg(Amf::MAX_MEMBERS)};
    }

private:
    qint64 read_ = 0;
};

/// A UTF-8 text of that many bytes, charged to the limits.
QString text(Input& in, Limits& limits, qint64 bytes) {
    limits.chargeBytes(in.count(bytes));
    return in.utf8(bytes);
}

/// Counts nesting and values, so that a hostile input cannot exhaust the stack.
class Depth {
public:
    explicit Depth(Limits& limits) : limits_(limits) {
        limits_.reach(++limits_.depth);
        limits_.charge({1, 0});
    }
    ~Depth() { --limits_.depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    Limits& limits_;
};

/// The table of complex values already read. A slot stays empty while its value is being read, so that a
/// reference to it, which would make the value contain itself, is refused. A reference costs as much as the
/// value it stands for, and nests as deep where it stands as the value did below its own place: a reference
/// inside values nested almost to the bound, to a value nested almost as deep, would otherwise make a value
/// far deeper than the bound for every walk after the decoding. The reference itself has been counted as one
/// value already.
class ObjectTable {
public:
    explicit ObjectTable(Limits& limits) : limits_(limits) {}

    /// Taken before the value's content is read, so that its cost and its depth count from here.
    size_t reserve() {
        slots_.push_back({std::nullopt, limits_.spent, limits_.depth, limits_.deepest});
        limits_.deepest = limits_.depth;
        return slots_.size() - 1;
    }
    void fill(size_t slot, AmfValue value) {
        Slot& filled = slots_[slot];
        filled.value = std::move(value);
        filled.weight = limits_.spent - filled.weight;
        const int deepest = limits_.deepest;
        limits_.deepest = std::max(filled.height, deepest);
        filled.height = deepest - filled.level;
    }
    AmfValue at(quint64 index) const {
        if (index >= slots_.size())
            throw Broken{"a reference to an object not read yet"};
        const Slot& slot = slots_[index];
        if (!slot.value)
            throw Broken{"an object that contains itself"};
        limits_.reach(limits_.depth + slot.height);
        limits_.charge(slot.weight);
        return *slot.value;
    }

private:
    struct Slot {
        std::optional<AmfValue> value;
        /// What its content costs, once read; until then, what had been spent when it began.
        Cost weight;
        /// The level at which the value stands.
        int level = 0;
        /// How many levels its content reaches below it, once read; until then, the deepest level that the
        /// enclosing value had reached when it began.
        int height = 0;
    };

    Limits& limits_;
    std::vector<Slot> slots_;
};

class Amf3Reader {
public:
    Amf3Reader(Input& in, Limits& limits) : in_(in), limits_(limits), objects_(limits) {}

    AmfValue value() {
        const Depth nested(limits_);
        return unnested();
    }

    /// A value whose level has been counted already: one behind AMF0's switch marker, which is part of the
    /// same value, as AMF0 has no other way to carry a byte array.
    AmfValue unnested() {
        switch (const quint8 marker = in_.byte()) {
        case 0x00:
            return AmfUndefined{};
        case 0x01:
            return nullptr;
        case 0x02:
            return false;
        case 0x03:
            return true;
        case 0x04:
            return integer();
        case 0x05:
            return in_.number();
        case 0x06:
            return string();
        case 0x07:
        case 0x0b:
            return xml();
        case 0x08:
            return date();
        case 0x09:
            return array();
        case 0x0a:
            return object();
        case 0x0c:
            return byteArray();
        default:
            throw Broken{QString("AMF3 marker 0x%1 is not supported").arg(marker, 2, 16, QChar('0'))};
        }
    }

private:
    struct Traits {
        QString className;
        std::vector<QString> sealed;
        bool dynamic = false;
        bool externalizable = false;
    };

    quint32 u29() {
        quint32 result = 0;
        for (int i = 0; i < 3; ++i) {
            const quint8 part = in_.byte();
            result = (result << 7) | (part & 0x7f);
            if (!(part & 0x80))
                return result;
        }
        return (result << 8) | in_.byte();
    }

    qint64 integer() {
        const quint32 raw = u29();
        return (raw & 0x10000000) ? qint64(raw) - 0x20000000 : qint64(raw);
    }

    QString string() {
        const quint32 header = u29();
        if (!(header & 1)) {
            if ((header >> 1) >= strings_.size())
                throw Broken{"a reference to a text not read yet"};
            const auto& [text, bytes] = strings_[header >> 1];
            limits_.chargeBytes(bytes);
            return text;
        }
        const qint64 bytes = header >> 1;
        QString text = utf8(bytes);
        if (!text.isEmpty())
            strings_.emplace_back(text, bytes);
        return text;
    }

    QString utf8(qint64 bytes) { return text(in_, limits_, bytes); }

    /// The header of a complex value: its reference when it is one, else its inline number.
    std::optional<AmfValue> reference(quint32& header) {
        header = u29();
        if (header & 1) {
            header >>= 1;
            return std::nullopt;
        }
        return objects_.at(header >> 1);
    }

    AmfValue xml() {
        quint32 length = 0;
        if (auto known = reference(length))
            return *known;
        const size_t slot = objects_.reserve();
        AmfValue value = AmfXml{utf8(length)};
        objects_.fill(slot, value);
        return value;
    }

    AmfValue date() {
        quint32 header = 0;
        if (auto known = reference(header))
            return *known;
        const size_t slot = objects_.reserve();
        AmfValue value = AmfDate{in_.number()};
        objects_.fill(slot, value);
        return value;
    }

    AmfValue byteArray() {
        quint32 length = 0;
        if (auto known = reference(length))
            return *known;
        const size_t slot = objects_.reserve();
        limits_.chargeBytes(in_.count(length));
        AmfValue value = in_.take(length).toByteArray();
        objects_.fill(slot, value);
        return value;
    }

    AmfValue array() {
        quint32 count = 0;
        if (auto known = reference(count))
            return *known;
        const size_t slot = objects_.reserve();
        AmfArray result;
        Members members;
        for (QString name = string(); !name.isEmpty(); name = string()) {
            members.count();
            result.named.set(name, value());
        }
        result.items.reserve(reservation(in_.count(count)));
        for (quint32 i = 0; i < count; ++i)
            result.items.push_back(value());
        AmfValue done(std::move(result));
        objects_.fill(slot, done);
        return done;
    }

    /// Traits are referenced, not copied: their names, read once, may serve any number of objects.
    const Traits& traits(quint32 header) {
        if (!(header & 1)) {
            if ((header >> 1) >= traits_.size())
                throw Broken{"a reference to traits not read yet"};
            return traits_[header >> 1];
        }
        Traits read;
        read.externalizable = header & 2;
        read.dynamic = header & 4;
        read.className = string();
        // An externalizable class writes its content itself; the rest of its header counts nothing, and no
        // member names follow the class name.
        if (read.externalizable)
            return traits_.emplace_back(std::move(read));
        const qint64 sealed = in_.count(header >> 3);
        Members::check(sealed);
        // An empty name ends the members everywhere else, so no encoding could send such a member on.
        for (qint64 i = 0; i < sealed; ++i) {
            read.sealed.push_back(string());
            if (read.sealed.back().isEmpty())
                throw Broken{"a sealed member without a name"};
        }
        return traits_.emplace_back(std::move(read));
    }

    AmfValue object() {
        quint32 header = 0;
        if (auto known = reference(header))
            return *known;
        const Traits& kind = traits(header);
        const size_t slot = objects_.reserve();
        if (kind.externalizable) {
            if (!isWrapper(kind.className))
                throw Broken{QString("the externalizable class %1 is not supported").arg(kind.className)};
            AmfValue wrapped = value();
            objects_.fill(slot, wrapped);
            return wrapped;
        }
        AmfObject result;
        result.className = kind.className;
        Members members;
        for (const QString& name : kind.sealed) {
            // Names of traits read once are walked again with every object that uses them.
            limits_.chargeBytes(name.size());
            members.count();
            result.set(name, value());
        }
        if (kind.dynamic)
            for (QString name = string(); !name.isEmpty(); name = string()) {
                members.count();
                result.set(name, value());
            }
        AmfValue done(std::move(result));
        objects_.fill(slot, done);
        return done;
    }

    Input& in_;
    Limits& limits_;
    /// Each text with the bytes that it took on the wire.
    std::vector<std::pair<QString, qint64>> strings_;
    /// A deque, as objects read inside an object add traits while its own are in use.
    std::deque<Traits> traits_;
    ObjectTable objects_;
};

class Amf0Reader {
public:
    Amf0Reader(Input& in, Limits& limits) : in_(in), limits_(limits), objects_(limits), amf3_(in, limits) {}

    AmfValue value() {
        const Depth nested(limits_);
        switch (const quint8 marker = in_.byte()) {
        case 0x00:
            return in_.number();
        case 0x01:
            return in_.byte() != 0;
        case 0x02:
            return utf8(in_.u16());
        case 0x03:
            return object(QString());
        case 0x05:
            return nullptr;
        case 0x06:
        case 0x0d:
            return AmfUndefined{};
        case 0x07:
            return objects_.at(in_.u16());
        case 0x08:
            return ecmaArray();
        case 0x0a:
            return strictArray();
        case 0x0b:
            return date();
        case 0x0c:
        case 0x0f:
            return marker == 0x0c ? AmfValue(utf8(in_.u32())) : AmfValue(AmfXml{utf8(in_.u32())});
        case 0x10:
            return object(utf8(in_.u16()));
        case 0x11:
            return amf3_.unnested();
        default:
            throw Broken{QString("AMF0 marker 0x%1 is not supported").arg(marker, 2, 16, QChar('0'))};
        }
    }

private:
    QString utf8(qint64 bytes) { return text(in_, limits_, bytes); }

    /// Members up to the empty name and the end marker.
    void members(AmfObject& into) {
        Members read;
        for (QString name = utf8(in_.u16());; name = utf8(in_.u16())) {
            if (name.isEmpty() && in_.left() > 0 && quint8(in_.take(1)[0]) == 0x09)
                return;
            if (name.isEmpty())
                throw Broken{"an object without its end marker"};
            read.count();
            into.set(name, value());
        }
    }

    AmfValue object(const QString& className) {
        const size_t slot = objects_.reserve();
        AmfObject result;
        result.className = className;
        members(result);
        AmfValue done(std::move(result));
        objects_.fill(slot, done);
        return done;
    }

    // The announced count is only a hint; senders get it wrong, so the end marker decides.
    AmfValue ecmaArray() {
        const size_t slot = objects_.reserve();
        in_.u32();
        AmfArray result;
        members(result.named);
        AmfValue done(std::move(result));
        objects_.fill(slot, done);
        return done;
    }

    AmfValue strictArray() {
        const size_t slot = objects_.reserve();
        const qint64 count = in_.count(in_.u32());
        AmfArray result;
        result.items.reserve(reservation(count));
        for (qint64 i = 0; i < count; ++i)
            result.items.push_back(value());
        AmfValue done(std::move(result));
        objects_.fill(slot, done);
        return done;
    }

    AmfValue date() {
        const double millis = in_.number();
        in_.u16(); // a time zone, which senders leave at 0
        return AmfDate{millis};
    }

    Input& in_;
    Limits& limits_;
    ObjectTable objects_;
    Amf3Reader amf3_;
};

/// One header's or message's value. Its length field may be 0 or all ones (unknown); else it bounds the
/// value. The limits are those of the whole packet.
AmfValue envelopeValue(Input& in, Limits& limits) {
    const quint32 length = in.u32();
    if (length == 0 || length == 0xffffffff)
        return Amf0Reader(in, limits).value();
    Input part(in.take(length));
    return Amf0Reader(part, limits).value();
}

template <class Read>
auto guarded(QByteArrayView bytes, Read read) -> AmfDecoded<decltype(read(std::declval<Input&>()))> {
    Input in(bytes);
    try {
        auto value = read(in);
        return {std::move(value), {}};
    } catch (const Broken& broken) {
        return {std::nullopt, {broken.reason, in.position()}};
    }
}

} // namespace

AmfDecoded<AmfValue> Amf::decodeAmf3(QByteArrayView bytes) {
    return guarded(bytes, [](Input& in) {
        Limits limits;
        return Amf3Reader(in, limits).value();
    });
}

AmfDecoded<AmfValue> Amf::decodeAmf0(QByteArrayView bytes) {
    return guarded(bytes, [](Input& in) {
        Limits limits;
        return Amf0Reader(in, limits).value();
    });
}

AmfDecoded<AmfPacket> Amf::decodePacket(QByteArrayView bytes) {
    return guarded(bytes, [](Input& in) {
        Limits limits;
        AmfPacket packet;
        packet.version = in.u16();
        const qint64 headers = in.count(in.u16());
        for (qint64 i = 0; i < headers; ++i) {
            AmfHeader header;
            header.name = in.utf8(in.u16());
            header.mustUnderstand = in.byte() != 0;
            header.value = envelopeValue(in, limits);
            packet.headers.push_back(std::move(header));
        }
        const qint64 messages = in.count(in.u16());
        for (qint64 i = 0; i < messages; ++i) {
            AmfMessage message;
            message.targetUri = in.utf8(in.u16());
            message.responseUri = in.utf8(in.u16());
            message.body = envelopeValue(in, limits);
            packet.messages.push_back(std::move(message));
        }
        return packet;
    });
}

} // namespace oralnest
