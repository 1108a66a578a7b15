#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace oralnest {

class AmfValue;

/// AMF's "undefined", apart from null.
struct AmfUndefined {
    bool operator==(const AmfUndefined&) const = default;
};

/// An XML document or XML value, kept as its text.
struct AmfXml {
    QString text;
    bool operator==(const AmfXml&) const = default;
};

/// A point in time: milliseconds since 1970 UTC, as the wire carries it.
struct AmfDate {
    double millis = 0;
    bool operator==(const AmfDate&) const = default;
};

/// Named members in the order in which they travel. Setting and finding a member take the same time however
/// many members an object has, so that building one of n members costs n steps, not n squared.
class AmfObject {
public:
    AmfObject() = default;
    AmfObject(std::initializer_list<std::pair<QString, AmfValue>> members);

    /// The registered class of a typed object; empty for an anonymous one.
    QString className;

    /// The member of that name, or nullptr.
    const AmfValue* find(QStringView name) const;
    bool contains(QStringView name) const { return find(name) != nullptr; }
    /// Sets a member, replacing one of the same name in its place.
    AmfObject& set(const QString& name, AmfValue value);

    const std::vector<std::pair<QString, AmfValue>>& members() const { return members_; }
    qsizetype size() const;

    bool operator==(const AmfObject&) const;

private:
    std::optional<size_t> position(QStringView name) const;

    /// Below this many members a scan is quicker than the index and saves its memory.
    static constexpr size_t INDEXED_FROM = 16;

    std::vector<std::pair<QString, AmfValue>> members_;
    /// The position of each member by name, once the object has `INDEXED_FROM` members.
    QHash<QString, size_t> index_;
};

/// An AMF array: a dense part by index, and an associative part by name.
class AmfArray {
public:
    AmfArray() = default;
    AmfArray(std::initializer_list<AmfValue> items);
    explicit AmfArray(std::vector<AmfValue> items);

    std::vector<AmfValue> items;
    /// Named entries; an ECMA array travels only this way.
    AmfObject named;

    bool operator==(const AmfArray&) const;
};

/// One value of AMF0 or AMF3. Copies are cheap: objects and arrays are shared and never change once built.
///
/// Reading is lenient, since servers differ in how they type the same field: `toInt` accepts an integer, a
/// double that holds a whole number (AMF3 sends whole numbers beyond 29 bits as doubles) and a text of
/// digits; `operator[]` on a missing member or on a value that is no object gives undefined, so that chains
/// such as `reply["results"]["student"]["year"].toInt()` never fail.
class AmfValue {
public:
    using Storage =
        std::variant<AmfUndefined, std::nullptr_t, bool, qint64, double, QString, AmfXml, AmfDate, QByteArray,
                     std::shared_ptr<const AmfArray>, std::shared_ptr<const AmfObject>>;

    AmfValue() = default;
    AmfValue(AmfUndefined) {}
    AmfValue(std::nullptr_t) : storage_(nullptr) {}
    AmfValue(bool value) : storage_(value) {}
    AmfValue(int value) : storage_(qint64(value)) {}
    AmfValue(qint64 value) : storage_(value) {}
    AmfValue(double value) : storage_(value) {}
    AmfValue(const QString& value) : storage_(value) {}
    AmfValue(const char* utf8) : storage_(QString::fromUtf8(utf8)) {}
    AmfValue(AmfXml value) : storage_(std::move(value)) {}
    AmfValue(AmfDate value) : storage_(value) {}
    AmfValue(const QByteArray& value) : storage_(value) {}
    AmfValue(AmfArray value) : storage_(std::make_shared<const AmfArray>(std::move(value))) {}
    AmfValue(AmfObject value) : storage_(std::make_shared<const AmfObject>(std::move(value))) {}
    AmfValue(std::shared_ptr<const AmfArray> value) : storage_(std::move(value)) {}
    AmfValue(std::shared_ptr<const AmfObject> value) : storage_(std::move(value)) {}

    const Storage& storage() const { return storage_; }

    bool isUndefined() const { return std::holds_alternative<AmfUndefined>(storage_); }
    /// Null or undefined.
    bool isNull() const { return isUndefined() || std::holds_alternative<std::nullptr_t>(storage_); }
    bool isNumber() const;
    bool isString() const { return std::holds_alternative<QString>(storage_); }
    bool isObject() const { return object() != nullptr; }
    bool isArray() const { return array() != nullptr; }

    const AmfObject* object() const;
    const AmfArray* array() const;

    /// A member of an object, or a named entry of an array; undefined when absent.
    const AmfValue& operator[](QStringView name) const;
    const AmfValue& operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    /// An item of an array's dense part; undefined when absent.
    const AmfValue& operator[](qsizetype index) const;
    const AmfValue& operator[](int index) const { return (*this)[qsizetype(index)]; }
    /// The dense items of an array; none for anything else.
    const std::vector<AmfValue>& items() const;

    /// A whole number from an integer, a whole double or a text such as "12"; nothing otherwise.
    std::optional<qint64> toInt() const;
    qint64 toInt(qint64 fallback) const { return toInt().value_or(fallback); }
    /// Any number, or a text that reads as one.
    std::optional<double> toNumber() const;
    /// A text as it stands; a number or a Boolean written out ("12", "87.5", "true"); empty for the rest.
    QString toText() const;
    /// true, a non-zero number, or the texts "true" and "1".
    bool toBool() const;

    bool operator==(const AmfValue& other) const;

    /// An undefined value that lives for the whole run, for lookups that find nothing.
    static const AmfValue& none();

private:
    Storage storage_;
};

} // namespace oralnest
