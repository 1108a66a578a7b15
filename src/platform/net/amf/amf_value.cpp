/*
 * Holds decoded AMF values and reads them leniently, so that a lookup or conversion that finds
 * nothing gives undefined, an empty optional, an empty text or false. Lookups by name go from a
 * value to its object or its array's named part, and there through one position search that
 * setting a member shares. Numeric conversions meet in one test for whole doubles, which decides
 * both what counts as an integer and how a double is written out.
 */
#include "platform/net/amf/amf_value.h"

#include <QLocale>

#include <cmath>

namespace oralnest {
namespace {

// Beyond this a double no longer holds every whole number.
constexpr double MAX_EXACT = 9007199254740992.0;

// NaN and infinities fail first, then fractions: 87.5 truncates to 87 and gives nothing. The bound
// is inclusive and also keeps the cast within the range of qint64.
std::optional<qint64> wholeOf(double number) {
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > MAX_EXACT)
        return std::nullopt;
    return qint64(number);
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

// Goes through `set`, so a repeated name keeps its first place and takes its last value: a=1, b=2,
// a=3 gives a=3, b=2.
AmfObject::AmfObject(std::initializer_list<std::pair<QString, AmfValue>> members) {
    for (const auto& [name, value] : members)
        set(name, value);
}

qsizetype AmfObject::size() const {
    return qsizetype(members_.size());
}

std::optional<size_t> AmfObject::position(QStringView name) const {
    // An index that is not empty covers every member, so a miss in it is final and needs no scan.
    if (!index_.isEmpty()) {
        const auto found = index_.constFind(name.toString());
        return found == index_.cend() ? std::nullopt : std::optional(*found);
    }
    for (size_t position = 0; position < members_.size(); ++position)
        if (members_[position].first == name)
            return position;
    return std::nullopt;
}

const AmfValue* AmfObject::find(QStringView name) const {
    const auto found = position(name);
    // Points into the vector: a later `set` that adds a member may move the storage and leave this
    // pointer dangling.
    return found ? &members_[*found].second : nullptr;
}

AmfObject& AmfObject::set(const QString& name, AmfValue value) {
    if (const auto found = position(name)) {
        members_[*found].second = std::move(value);
        return *this;
    }
    members_.emplace_back(name, std::move(value));
    // The 16th member triggers indexing of all 16, itself included; from the 17th on only the new
    // one is added. Positions stay valid because members are only appended or replaced in place.
    if (!index_.isEmpty())
        index_.insert(name, members_.size() - 1);
    else if (members_.size() == INDEXED_FROM)
        for (size_t position = 0; position < members_.size(); ++position)
            index_.insert(members_[position].first, position);
    return *this;
}

// The order of members counts. The index is left out, since it follows from the members.
bool AmfObject::operator==(const AmfObject& other) const {
    return className == other.className && members_ == other.members_;
}

AmfArray::AmfArray(std::initializer_list<AmfValue> items) : items(items) {}

AmfArray::AmfArray(std::vector<AmfValue> items) : items(std::move(items)) {}

bool AmfArray::operator==(const AmfArray& other) const {
    return items == other.items && named == other.named;
}

bool AmfValue::isNumber() const {
    return std::holds_alternative<qint64>(storage_) || std::holds_alternative<double>(storage_);
}

const AmfObject* AmfValue::object() const {
    const auto* held = std::get_if<std::shared_ptr<const AmfObject>>(&storage_);
    return held ? held->get() : nullptr;
}

const AmfArray* AmfValue::array() const {
    const auto* held = std::get_if<std::shared_ptr<const AmfArray>>(&storage_);
    return held ? held->get() : nullptr;
}

const AmfValue& AmfValue::operator[](QStringView name) const {
    const AmfValue* found = nullptr;
    if (const AmfObject* members = object())
        found = members->find(name);
    else if (const AmfArray* entries = array())
        found = entries->named.find(name);
    return found ? *found : none();
}

const AmfValue& AmfValue::operator[](qsizetype index) const {
    const std::vector<AmfValue>& all = items();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < qsizetype(all.size()) ? all[size_t(index)] : none();
}

const std::vector<AmfValue>& AmfValue::items() const {
    static const std::vector<AmfValue> empty;
    const AmfArray* entries = array();
    return entries ? entries->items : empty;
}

std::optional<qint64> AmfValue::toInt() const {
    if (const auto* integer = std::get_if<qint64>(&storage_))
        return *integer;
    if (const auto* number = std::get_if<double>(&storage_))
        return wholeOf(*number);
    if (const auto* text = std::get_if<QString>(&storage_)) {
        bool ok = false;
        // Tried before the double, so that long digit strings stay exact: "9007199254740993" would
        // be rounded as a double. Texts such as "12.0" or "1e3" fail here and give 12 and 1000
        // below; "12.5" gives nothing.
        const qint64 integer = text->trimmed().toLongLong(&ok);
        if (ok)
            return integer;
        const double number = text->trimmed().toDouble(&ok);
        return ok ? wholeOf(number) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> AmfValue::toNumber() const {
    if (const auto* integer = std::get_if<qint64>(&storage_))
        return double(*integer);
    if (const auto* number = std::get_if<double>(&storage_))
        return *number;
    if (const auto* text = std::get_if<QString>(&storage_)) {
        bool ok = false;
        const double number = text->trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString AmfValue::toText() const {
    // An exact match beats a conversion, so the last lambda takes a byte array although it could
    // become a QString. Null, undefined, dates, arrays and objects land there too.
    return std::visit(Overloaded{
                          [](const QString& text) { return text; },
                          [](qint64 integer) { return QString::number(integer); },
                          [](double number) {
                              // Makes 12.0 read "12", like the integer 12, while 87.5 takes the
                              // shortest form.
                              const auto whole = wholeOf(number);
                              return whole ? QString::number(*whole)
                                           : QString::number(number, 'g', QLocale::FloatingPointShortest);
                          },
                          [](bool flag) { return QString(flag ? "true" : "false"); },
                          [](const AmfXml& xml) { return xml.text; },
                          [](const auto&) { return QString(); },
                      },
                      storage_);
}

bool AmfValue::toBool() const {
    if (const auto* flag = std::get_if<bool>(&storage_))
        return *flag;
    // Decided before the numeric test, which would read the text "2" as true. The comparison is
    // exact, without trimming.
    if (const auto* text = std::get_if<QString>(&storage_))
        return *text == "true" || *text == "1";
    const auto number = toNumber();
    return number && *number != 0;
}

bool AmfValue::operator==(const AmfValue& other) const {
    // Values of different kinds are never equal, so the integer 12 differs from the double 12.0,
    // and null from undefined.
    if (storage_.index() != other.storage_.index())
        return false;
    // Objects and arrays are compared by content; comparing the storage would only compare the
    // addresses of the shared pointers.
    if (const AmfObject* members = object())
        return *members == *other.object();
    if (const AmfArray* entries = array())
        return *entries == *other.array();
    return storage_ == other.storage_;
}

const AmfValue& AmfValue::none() {
    static const AmfValue undefined;
    return undefined;
}

} // namespace oralnest
