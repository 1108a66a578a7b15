/*
 * Converts in both directions between AMF values and the QVariants and rows of the tables. The
 * conversions for single values call themselves for nested lists and objects, and the row and list
 * versions build on them. Server lists come in through toRows, which first refuses items with an
 * overlong text, then asks the caller's filter, and only then converts. The conversions keep no
 * state between calls.
 */
#include "remote/amf_rows.h"

#include "base/log.h"

#include <QDateTime>

#include <cmath>

namespace oralnest {
namespace {

// Joins several lambdas into one visitor for std::visit. A lambda that names the stored type wins
// over the generic const auto& one, which therefore catches just the types not listed.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Measures QString and XML text in UTF-16 units and byte arrays in bytes; other kinds count as 0,
// so they cannot go past the bound.
qsizetype textLength(const AmfValue& value) {
    return std::visit(Overloaded{
                          [](const QString& text) { return text.size(); },
                          [](const AmfXml& xml) { return xml.text.size(); },
                          [](const QByteArray& bytes) { return bytes.size(); },
                          [](const auto&) { return qsizetype(0); },
                      },
                      value.storage());
}

// Looks at the item's direct members. The bound itself is still allowed: a text of 1000 units
// passes, one of 1001 does not.
bool hasTextPastBound(const AmfValue& item) {
    const AmfObject* object = item.object();
    return object && std::ranges::any_of(object->members(), [](const auto& member) {
               return textLength(member.second) > AmfRows::LONGEST_TEXT;
           });
}

} // namespace

AmfValue AmfRows::toAmf(const QVariant& value) {
    // Has to come before the switch: an invalid variant would otherwise fall to the default case
    // and go out as an empty text instead of null.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return qint64(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QDateTime:
        // The date goes out as milliseconds since 1970 in UTC, so its own time zone is not carried
        // along; toVariant gives it back in UTC.
        return AmfDate{double(value.toDateTime().toMSecsSinceEpoch())};
    case QMetaType::QVariantList: {
        AmfArray array;
        for (const QVariant& item : value.toList())
            array.items.push_back(toAmf(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        AmfObject object;
        // A QVariantMap is sorted by key, so the members go out in key order, whereas a Row's go
        // out in column order.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.set(it.key(), toAmf(it.value()));
        return object;
    }
    default:
        // Types without a case of their own go out as text, for example a QDate in its ISO form.
        return value.toString();
    }
}

AmfValue AmfRows::toAmf(const Row& row) {
    AmfObject object;
    for (const auto& [column, value] : row.columns())
        object.set(column, toAmf(value));
    return object;
}

AmfValue AmfRows::toAmf(const Rows& rows) {
    AmfArray array;
    for (const Row& row : rows)
        array.items.push_back(toAmf(row));
    return array;
}

QVariant AmfRows::toVariant(const AmfValue& value) {
    if (value.isNumber()) {
        // A whole number is tried first, so a double 3.0 comes back as the integer 3 while 2.5
        // stays a double.
        if (const auto whole = value.toInt())
            return qlonglong(*whole);
        return *value.toNumber();
    }
    if (const AmfObject* object = value.object()) {
        QVariantMap map;
        for (const auto& [name, member] : object->members())
            map.insert(name, toVariant(member));
        return map;
    }
    if (const AmfArray* array = value.array()) {
        QVariantList list;
        for (const AmfValue& item : array->items)
            list.append(toVariant(item));
        return list;
    }
    // Numbers, objects and arrays have returned above. What is left without a lambda of its own,
    // such as null, becomes an invalid QVariant.
    return std::visit(Overloaded{
                          [](bool flag) { return QVariant(flag); },
                          [](const QString& text) { return QVariant(text); },
                          [](const AmfXml& xml) { return QVariant(xml.text); },
                          [](const AmfDate& date) {
                              // A date travels as a double: one that no count of milliseconds holds is none.
                              constexpr double LARGEST = 9.0e18;
                              // The test must precede the cast, since converting NaN, an infinity
                              // or a double outside the range of qint64 is undefined behaviour.
                              // The limit of 9.0e18 lies just below the largest qint64, about
                              // 9.22e18.
                              if (!std::isfinite(date.millis) || std::abs(date.millis) > LARGEST)
                                  return QVariant();
                              return QVariant(QDateTime::fromMSecsSinceEpoch(qint64(date.millis), Qt::UTC));
                          },
                          [](const QByteArray& bytes) { return QVariant(bytes); },
                          [](const auto&) { return QVariant(); },
                      },
                      value.storage());
}

Row AmfRows::toRow(const AmfValue& object) {
    Row row;
    if (const AmfObject* members = object.object())
        for (const auto& [name, member] : members->members())
            row.append(name, toVariant(member));
    return row;
}

Rows AmfRows::toRows(const AmfValue& list, const std::function<bool(const AmfValue& item)>& keep) {
    Rows rows;
    qsizetype refused = 0;
    for (const AmfValue& item : list.items()) {
        // The bound is checked before keep runs, so keep does not see an overlong item. Only items
        // over the bound are counted for the warning; those that keep turns down go silently.
        if (hasTextPastBound(item))
            ++refused;
        else if (!keep || keep(item))
            rows.push_back(toRow(item));
    }
    if (refused > 0)
        warn(QStringLiteral("left out %1 server rows with a text of more than %2 characters")
                 .arg(refused)
                 .arg(LONGEST_TEXT));
    return rows;
}

} // namespace oralnest
