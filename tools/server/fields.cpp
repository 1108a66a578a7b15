/*
 * Reads typed members out of one request map and throws `BadRequest`, with a text for the reply,
 * when one is absent or of the wrong type. The getters first ask `has`, then check the type;
 * `wholeNumber` holds the rule for integers. The variants with a fallback use it only for an
 * absent or null member: a present one of the wrong type still throws.
 */
#include "fields.h"

#include "limits.h"

#include <cmath>

namespace oralnest::server {
namespace {

// Bool is left out, so true is not taken for 1.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

QString missing(const QString& name) {
    return QStringLiteral("缺少参数：%1").arg(name);
}

QString wrongType(const QString& name) {
    return QStringLiteral("参数类型错误：%1").arg(name);
}

} // namespace

// Accepts 5, 5.0 and the text " 42 "; refuses 5.5 and the text "5.0", which does not parse as an
// integer.
std::optional<qint64> wholeNumber(const QVariant& value) {
    constexpr double LIMIT = 9.0e15; // beyond this a double no longer holds every whole number
    if (isNumber(value)) {
        const double number = value.toDouble();
        // Infinity, NaN and fractions go before the cast to qint64, which is defined only for
        // values that fit. The limit applies to integer types too.
        if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > LIMIT)
            return std::nullopt;
        return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ? qint64(number)
                                                                                         : value.toLongLong();
    }
    if (isText(value)) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

Fields::Fields(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap)
        throw BadRequest(QStringLiteral("参数必须是一个对象"));
    map_ = value.toMap();
}

// Missing and null count alike as absent, but an empty text is present: `integer` then reports a
// wrong type, not a missing field.
bool Fields::has(const QString& name) const {
    const QVariant value = map_.value(name);
    return value.isValid() && !value.isNull();
}

qint64 Fields::integer(const QString& name) const {
    if (!has(name))
        throw BadRequest(missing(name));
    const auto number = wholeNumber(map_.value(name));
    if (!number)
        throw BadRequest(wrongType(name));
    return *number;
}

qint64 Fields::integerOr(const QString& name, qint64 fallback) const {
    return has(name) ? integer(name) : fallback;
}

QString Fields::text(const QString& name) const {
    if (!has(name))
        throw BadRequest(missing(name));
    const QVariant value = map_.value(name);
    if (!isText(value))
        throw BadRequest(wrongType(name));
    QString text = value.toString();
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() > limits::LONGEST_TEXT)
        throw BadRequest(QStringLiteral("参数太长：%1").arg(name));
    return text;
}

QString Fields::textOr(const QString& name, const QString& fallback) const {
    return has(name) ? text(name) : fallback;
}

Fields Fields::object(const QString& name) const {
    if (!has(name))
        throw BadRequest(missing(name));
    // Checked before the constructor does it, so that the message names the field.
    if (map_.value(name).typeId() != QMetaType::QVariantMap)
        throw BadRequest(wrongType(name));
    return Fields(map_.value(name));
}

QVariantList Fields::listOr(const QString& name) const {
    if (!has(name))
        return {};
    // Only the list itself is checked; its elements are left for the caller to check.
    const QVariant value = map_.value(name);
    if (value.typeId() != QMetaType::QVariantList)
        throw BadRequest(wrongType(name));
    return value.toList();
}

} // namespace oralnest::server
