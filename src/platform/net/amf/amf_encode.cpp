/*
 * Turns values and whole envelopes into AMF bytes. A writer visits the value's variant, appends
 * marker and content to a shared Output, and calls itself for nested values. The AMF3 writer
 * numbers texts, traits and complex values in the order of writing, and the decoder numbers them
 * the same way while reading, so a slot must be taken at the same point on both sides. The message
 * helpers build and split the addresses that tie a reply to its call.
 */
#include "platform/net/amf/amf_codec.h"

#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace oralnest {
namespace {

constexpr qint64 MIN_INTEGER = -(qint64(1) << 28);
constexpr qint64 MAX_INTEGER = (qint64(1) << 28) - 1;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

class Output {
public:
    QByteArray bytes;

    void byte(quint8 value) { bytes.append(char(value)); }
    void u16(quint16 value) {
        char raw[2];
        qToBigEndian(value, raw);
        bytes.append(raw, 2);
    }
    void u32(quint32 value) {
        char raw[4];
        qToBigEndian(value, raw);
        bytes.append(raw, 4);
    }
    void number(double value) {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char raw[8];
        qToBigEndian(bits, raw);
        bytes.append(raw, 8);
    }
    /// A text behind a 16-bit length; longer texts are cut at a character boundary.
    void shortUtf8(const QString& text) {
        QByteArray utf8 = text.toUtf8();
        // The limit counts UTF-8 bytes, but left() counts UTF-16 units. A unit gives at most 3
        // bytes, so 21845 units stay within 65535; 70000 ASCII letters go out as 21845 bytes.
        if (utf8.size() > 0xffff)
            utf8 = text.left(0xffff / 3).toUtf8();
        u16(quint16(utf8.size()));
        bytes.append(utf8);
    }
};

/// Writes AMF3 with all three reference tables, as readers expect them to be kept.
class Amf3Writer {
public:
    explicit Amf3Writer(Output& out) : out_(out) {}

    void value(const AmfValue& value) {
        std::visit(Overloaded{
                       [&](const AmfUndefined&) { out_.byte(0x00); },
                       [&](std::nullptr_t) { out_.byte(0x01); },
                       [&](bool flag) { out_.byte(flag ? 0x03 : 0x02); },
                       [&](qint64 integer) { this->integer(integer); },
                       [&](double number) {
                           out_.byte(0x05);
                           out_.number(number);
                       },
                       [&](const QString& text) {
                           out_.byte(0x06);
                           string(text);
                       },
                       [&](const AmfXml& xml) {
                           out_.byte(0x0b);
                           inlineBytes(xml.text.toUtf8());
                       },
                       [&](const AmfDate& date) {
                           out_.byte(0x08);
                           // 1 is the header of an inline value. The date takes a slot, although
                           // the writer never refers back to it, because the decoder gives it one.
                           u29(1);
                           ++objectCount_;
                           out_.number(date.millis);
                       },
                       [&](const QByteArray& bytes) {
                           out_.byte(0x0c);
                           inlineBytes(bytes);
                       },
                       [&](const std::shared_ptr<const AmfArray>& array) { this->array(array); },
                       [&](const std::shared_ptr<const AmfObject>& object) { this->object(object); },
                   },
                   value.storage());
    }

private:
    // Writes 1 to 4 bytes, high bits first; the top bit of the first three says that another
    // follows. 300 becomes 0x82 0x2c: 300 >> 7 is 2, and the low seven bits are 44.
    void u29(quint32 value) {
        // For a negative integer this drops the upper sign bits: -1 becomes 0x1fffffff, four bytes
        // of 0xff, and the decoder takes bit 28 as the sign.
        value &= 0x1fffffff;
        if (value < 0x80) {
            out_.byte(quint8(value));
        } else if (value < 0x4000) {
            out_.byte(quint8(0x80 | (value >> 7)));
            out_.byte(quint8(value & 0x7f));
        } else if (value < 0x200000) {
            out_.byte(quint8(0x80 | (value >> 14)));
            out_.byte(quint8(0x80 | ((value >> 7) & 0x7f)));
            out_.byte(quint8(value & 0x7f));
        } else {
            // The fourth byte has no continuation bit and carries 8 bits, hence shifts of 22, 15
            // and 8.
            out_.byte(quint8(0x80 | (value >> 22)));
            out_.byte(quint8(0x80 | ((value >> 15) & 0x7f)));
            out_.byte(quint8(0x80 | ((value >> 8) & 0x7f)));
            out_.byte(quint8(value & 0xff));
        }
    }

    void integer(qint64 value) {
        // The 29-bit range ends at 268435455, so 268435456 goes as a double and comes back as a
        // number; beyond 2^53 it may be rounded.
        if (value < MIN_INTEGER || value > MAX_INTEGER) {
            out_.byte(0x05);
            out_.number(double(value));
            return;
        }
        out_.byte(0x04);
        u29(quint32(value));
    }

    void string(const QString& text) {
        // The empty text never enters the table, as the decoder does not number it either. Its
        // single byte also ends named members.
        if (text.isEmpty()) {
            u29(1);
            return;
        }
        // A clear low bit marks a reference: index 3 is written as 6.
        if (const auto known = strings_.constFind(text); known != strings_.cend()) {
            u29(quint32(*known << 1));
            return;
        }
        strings_.insert(text, size_t(strings_.size()));
        const QByteArray utf8 = text.toUtf8();
        u29(quint32(utf8.size() << 1) | 1);
        out_.bytes.append(utf8);
    }

    void inlineBytes(const QByteArray& bytes) {
        // Byte arrays and XML are written in full each time, but the decoder numbers them. Without
        // this count, an object after a byte array would be registered as 0 where the decoder has
        // it at 1, and references to it would miss.
        ++objectCount_;
        u29(quint32(bytes.size() << 1) | 1);
        out_.bytes.append(bytes);
    }

    /// Writes a reference when the same shared value was written before; else takes its table slot.
    bool reference(const void* identity) {
        if (const auto known = objects_.constFind(identity); known != objects_.cend()) {
            u29(quint32(*known << 1));
            return true;
        }
        // Registered before its content is written, so an outer value has a lower index than those
        // first met inside it, as in the decoder. Identity is the address: equal values held
        // separately are each written in full.
        objects_.insert(identity, objectCount_++);
        return false;
    }

    void array(const std::shared_ptr<const AmfArray>& array) {
        out_.byte(0x09);
        if (reference(array.get()))
            return;
        u29(quint32(array->items.size() << 1) | 1);
        for (const auto& [name, item] : array->named.members()) {
            string(name);
            value(item);
        }
        string(QString());
        for (const AmfValue& item : array->items)
            value(item);
    }

    // A typed object goes sealed, as its class declares its members; an anonymous one goes dynamic.
    void object(const std::shared_ptr<const AmfObject>& object) {
        out_.byte(0x0a);
        if (reference(object.get()))
            return;
        const bool sealed = !object->className.isEmpty();
        QStringList names;
        if (sealed)
            for (const auto& member : object->members())
                names.append(member.first);
        // Objects share traits when class, member names and their order agree. The zero characters
        // keep the parts apart, so class "ab" with member "c" differs from class "a" with "bc".
        // Anonymous objects leave the names empty and so all share one entry.
        const QString key = object->className + QChar(0) + names.join(QChar(0));
        if (const auto known = traits_.constFind(key); known != traits_.cend()) {
            // Low bits 01 mean an inline object with known traits: index 2 gives 9.
            u29(quint32(*known << 2) | 1);
        } else {
            traits_.insert(key, size_t(traits_.size()));
            // Low bits 11 mean an inline object with inline traits, 0x08 a dynamic one, and the
            // sealed count starts at bit 4. A class with two members gives 0x23, an anonymous
            // object 0x0b.
            u29(quint32(names.size() << 4) | (sealed ? 0 : 0x08) | 0x03);
            string(object->className);
            for (const QString& name : names)
                string(name);
        }
        for (const auto& [name, member] : object->members()) {
            if (!sealed)
                string(name);
            value(member);
        }
        if (!sealed)
            string(QString());
    }

    Output& out_;
    QHash<QString, size_t> strings_;
    QHash<QString, size_t> traits_;
    QHash<const void*, size_t> objects_;
    size_t objectCount_ = 0;
};

/// Writes AMF0; what AMF0 cannot carry (a byte array) switches to AMF3.
class Amf0Writer {
public:
    explicit Amf0Writer(Output& out) : out_(out) {}

    void value(const AmfValue& value) {
        std::visit(Overloaded{
                       [&](const AmfUndefined&) { out_.byte(0x06); },
                       [&](std::nullptr_t) { out_.byte(0x05); },
                       [&](bool flag) {
                           out_.byte(0x01);
                           out_.byte(flag ? 1 : 0);
                       },
                       [&](qint64 integer) {
                           out_.byte(0x00);
                           out_.number(double(integer));
                       },
                       [&](double number) {
                           out_.byte(0x00);
                           out_.number(number);
                       },
                       [&](const QString& text) { string(text); },
                       [&](const AmfXml& xml) {
                           out_.byte(0x0f);
                           longUtf8(xml.text);
                       },
                       [&](const AmfDate& date) {
                           out_.byte(0x0b);
                           out_.number(date.millis);
                           out_.u16(0);
                       },
                       [&](const QByteArray&) {
                           out_.byte(0x11);
                           // A writer of its own is enough: a lone byte array makes no references
                           // and is never referred to, so no table has to outlast it.
                           Amf3Writer(out_).value(value);
                       },
                       [&](const std::shared_ptr<const AmfArray>& array) { this->array(*array); },
                       [&](const std::shared_ptr<const AmfObject>& object) { this->object(*object); },
                   },
                   value.storage());
    }

private:
    void longUtf8(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        out_.u32(quint32(utf8.size()));
        out_.bytes.append(utf8);
    }

    void string(const QString& text) {
        // Measured in UTF-8 bytes, not characters. Up to 65535 bytes take the short form, so a
        // text value is not cut here; member and class names, which go only through shortUtf8, can
        // be.
        if (text.toUtf8().size() > 0xffff) {
            out_.byte(0x0c);
            longUtf8(text);
        } else {
            out_.byte(0x02);
            out_.shortUtf8(text);
        }
    }

    void members(const AmfObject& object) {
        for (const auto& [name, member] : object.members()) {
            out_.shortUtf8(name);
            value(member);
        }
        out_.u16(0);
        out_.byte(0x09);
    }

    void object(const AmfObject& object) {
        if (object.className.isEmpty()) {
            out_.byte(0x03);
        } else {
            out_.byte(0x10);
            out_.shortUtf8(object.className);
        }
        members(object);
    }

    // Named entries need the ECMA form, which carries the dense items under their index.
    void array(const AmfArray& array) {
        if (array.named.members().empty()) {
            out_.byte(0x0a);
            out_.u32(quint32(array.items.size()));
            for (const AmfValue& item : array.items)
                value(item);
            return;
        }
        // Items a and b with a named x become the entries "0", "1" and "x", announced as 3. The
        // decoder puts them all among the named entries, so the items do not come back as dense
        // ones.
        AmfObject all;
        for (size_t i = 0; i < array.items.size(); ++i)
            all.set(QString::number(i), array.items[i]);
        for (const auto& [name, member] : array.named.members())
            all.set(name, member);
        out_.byte(0x08);
        out_.u32(quint32(all.size()));
        members(all);
    }

    Output& out_;
};

/// One header's or message's value. In AMF3 packets, an argument list stays an AMF0 array whose items switch.
QByteArray envelopeValue(const AmfValue& value, quint16 version) {
    Output out;
    const AmfArray* arguments = value.array();
    if (version == 0) {
        Amf0Writer(out).value(value);
    } else if (arguments && arguments->named.members().empty()) {
        out.byte(0x0a);
        out.u32(quint32(arguments->items.size()));
        // One writer serves the whole list, as the decoder keeps one set of AMF3 tables for it:
        // the second argument may refer to texts and objects of the first. A writer for each item
        // would restart its indexes at 0 while the decoder's run on.
        Amf3Writer amf3(out);
        for (const AmfValue& item : arguments->items) {
            out.byte(0x11);
            amf3.value(item);
        }
    } else {
        out.byte(0x11);
        Amf3Writer(out).value(value);
    }
    return out.bytes;
}

} // namespace

QByteArray Amf::encodeAmf3(const AmfValue& value) {
    Output out;
    Amf3Writer(out).value(value);
    return out.bytes;
}

QByteArray Amf::encodeAmf0(const AmfValue& value) {
    Output out;
    Amf0Writer(out).value(value);
    return out.bytes;
}

QByteArray Amf::encodePacket(const AmfPacket& packet) {
    Output out;
    out.u16(packet.version);
    out.u16(quint16(packet.headers.size()));
    for (const AmfHeader& header : packet.headers) {
        out.shortUtf8(header.name);
        out.byte(header.mustUnderstand ? 1 : 0);
        // Encoded into a buffer of its own, because the length goes ahead of the bytes. Each value
        // also gets fresh reference tables this way, as the decoder expects.
        const QByteArray value = envelopeValue(header.value, packet.version);
        out.u32(quint32(value.size()));
        out.bytes.append(value);
    }
    out.u16(quint16(packet.messages.size()));
    for (const AmfMessage& message : packet.messages) {
        out.shortUtf8(message.targetUri);
        out.shortUtf8(message.responseUri);
        const QByteArray value = envelopeValue(message.body, packet.version);
        out.u32(quint32(value.size()));
        out.bytes.append(value);
    }
    return out.bytes;
}

AmfMessage AmfMessage::request(const QString& service, int index, std::vector<AmfValue> arguments) {
    return {service, QString("/%1").arg(index), AmfArray(std::move(arguments))};
}

AmfMessage AmfMessage::result(int index, AmfValue value) {
    return {QString("/%1/onResult").arg(index), "null", std::move(value)};
}

AmfMessage AmfMessage::fault(int index, const QString& code, const QString& description) {
    return {QString("/%1/onStatus").arg(index), "null",
            AmfObject{{"level", "error"}, {"code", code}, {"description", description}, {"details", ""}}};
}

AmfMessage AmfMessage::resultFor(AmfValue value) const {
    return {responseUri + "/onResult", "null", std::move(value)};
}

AmfMessage AmfMessage::faultFor(const QString& code, const QString& description) const {
    // Index 0 only fills the place until the target is replaced: a request answered at "/1" gives
    // "/1/onStatus".
    AmfMessage message = fault(0, code, description);
    message.targetUri = responseUri + "/onStatus";
    return message;
}

QString AmfMessage::answeredIndex() const {
    // In "/1/onResult" the last slash stands at 2, which leaves "/1". A slash at 0, as in "/1", or
    // none at all gives an empty text.
    const qsizetype slash = targetUri.lastIndexOf('/');
    return slash > 0 ? targetUri.left(slash) : QString();
}

} // namespace oralnest
