#pragma once

#include "platform/net/amf/amf_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace oralnest {

/// A remoting header: a named value sent ahead of the messages.
struct AmfHeader {
    QString name;
    bool mustUnderstand = false;
    AmfValue value;

    bool operator==(const AmfHeader&) const = default;
};

/// One message of a remoting envelope. A request targets a service ("Student.login") and names a response
/// address ("/1"); the reply targets that address followed by "/onResult", or "/onStatus" for a fault.
struct AmfMessage {
    QString targetUri;
    QString responseUri = "null";
    AmfValue body;

    /// A call of `service` with its arguments, answered at "/index".
    static AmfMessage request(const QString& service, int index, std::vector<AmfValue> arguments);
    /// The result of the call answered at "/index".
    static AmfMessage result(int index, AmfValue value);
    /// A fault of the call answered at "/index", with the usual members level, code, description, details.
    static AmfMessage fault(int index, const QString& code, const QString& description);

    /// The result or the fault that answers this request, at its response address.
    AmfMessage resultFor(AmfValue value) const;
    AmfMessage faultFor(const QString& code, const QString& description) const;

    /// The address of the call that this reply answers: "/1" for "/1/onResult".
    QString answeredIndex() const;
    bool isFault() const { return targetUri.endsWith("/onStatus"); }
    bool isResult() const { return targetUri.endsWith("/onResult"); }

    bool operator==(const AmfMessage&) const = default;
};

/// The remoting envelope that an HTTP POST to the gateway carries, both ways.
struct AmfPacket {
    /// 3 when values travel as AMF3 (behind AMF0's switch marker), 0 for plain AMF0.
    quint16 version = 3;
    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;

    bool operator==(const AmfPacket&) const = default;
};

/// Why a decoding failed; empty on success.
struct AmfFault {
    QString reason;
    /// The offset in the input at which it was noticed.
    qsizetype offset = 0;
};

template <class T>
struct AmfDecoded {
    std::optional<T> value;
    AmfFault fault;

    explicit operator bool() const { return value.has_value(); }
};

/// Reads and writes AMF. Decoding never trusts its input: a length beyond the bytes left, a reference to
/// nothing or to an object still being read (a cycle), nesting deeper than `MAX_DEPTH` (references followed,
/// so that a reference does not stack one value's depth on another's), an object or named
/// part of an array of more than `MAX_MEMBERS` members, references that would make more than `MAX_EXPANDED`
/// values or more than `MAX_DECODED_BYTES` of texts and bytes when followed, an unknown marker or an
/// externalizable class other than the collection wrappers ends in a fault, not in a crash or a large
/// allocation. Reference tables start afresh for every header and message; the expansion bounds hold for
/// everything that one decoding gives, a whole packet included.
class Amf {
public:
    static constexpr int MAX_DEPTH = 128;
    /// A reply's records have a few dozen fields; nothing that we exchange names members by the thousand.
    static constexpr qint64 MAX_MEMBERS = 10'000;
    static constexpr qint64 MAX_EXPANDED = 1'000'000;
    /// Twice the largest reply that the HTTP client accepts, so only references can reach it.
    static constexpr qint64 MAX_DECODED_BYTES = 64 << 20;

    static QByteArray encodePacket(const AmfPacket& packet);
    static AmfDecoded<AmfPacket> decodePacket(QByteArrayView bytes);

    /// A single AMF3 value, without the envelope's switch marker.
    static QByteArray encodeAmf3(const AmfValue& value);
    static AmfDecoded<AmfValue> decodeAmf3(QByteArrayView bytes);

    /// A single AMF0 value; in AMF0 an integer goes as a number.
    static QByteArray encodeAmf0(const AmfValue& value);
    static AmfDecoded<AmfValue> decodeAmf0(QByteArrayView bytes);

    /// The MIME type of a remoting request and reply.
    static constexpr const char* CONTENT_TYPE = "application/x-amf";
};

} // namespace oralnest
