/*
 * Converts recursively between decoded AMF values and Qt variants. `toVariant` visits the
 * alternative a value holds and sends objects through `membersOf`, which calls `toVariant` again
 * for each member; `toAmf` goes the other way by the variant's type id. A round trip does not keep
 * every type: undefined and null both become an invalid variant, which goes back as null, and XML
 * goes back as plain text.
 */
#include "amf_values.h"

namespace oralnest::server {
namespace {

QVariantMap membersOf(const AmfObject& object) {
    QVariantMap members;
    for (const auto& [name, member] : object.members())
        members.insert(name, toVariant(member));
    return members;
}

} // namespace

QVariant toVariant(const AmfValue& value) {
    return std::visit(
        [](const auto& held) -> QVariant {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, AmfUndefined> || std::is_same_v<T, std::nullptr_t>)
                return {};
            else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> ||
                               std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
                return held;
            else if constexpr (std::is_same_v<T, qint64>)
                return qlonglong(held);
            else if constexpr (std::is_same_v<T, AmfXml>)
                return held.text;
            else if constexpr (std::is_same_v<T, AmfDate>)
                return held.millis;
            else if constexpr (std::is_same_v<T, std::shared_ptr<const AmfArray>>) {
                // An array of named entries only is how AMF0 clients often send an object.
                if (held->items.empty() && held->named.size() > 0)
                    return membersOf(held->named);
                // Also reached when both parts are empty, so an empty array gives an empty list,
                // not an empty map.
                QVariantList items;
                for (const AmfValue& item : held->items)
                    items.append(toVariant(item));
                return items;
            } else
                return membersOf(*held);
        },
        value.storage());
}

AmfValue toAmf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    // All four integer types leave as qint64, which `toVariant` brings back as qlonglong.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return qint64(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QVariantMap: {
        AmfObject object;
        const QVariantMap members = value.toMap();
        // A QVariantMap iterates by ascending key, so the members are set in that order, not in
        // the order of insertion.
        for (auto member = members.begin(); member != members.end(); ++member)
            object.set(member.key(), toAmf(member.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        std::vector<AmfValue> items;
        for (const QVariant& item : value.toList())
            items.push_back(toAmf(item));
        return AmfArray(std::move(items));
    }
    // QString has no case of its own and ends here, as does any type not listed above.
    default:
        return value.toString();
    }
}

} // namespace oralnest::server
