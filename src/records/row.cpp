/*
 * Keeps a row as a list of name and value pairs that find searches from the front, matching case
 * exactly. integer and text read through value, which turns a null into an invalid QVariant, so
 * they need only one test for "nothing there".
 */
#include "records/row.h"

namespace oralnest {

Row Row::fromObject(const QVariantMap& object) {
    Row row;
    for (auto it = object.cbegin(); it != object.cend(); ++it)
        row.append(it.key(), it.value());
    return row;
}

void Row::append(const QString& column, const QVariant& value) {
    columns_.emplace_back(column, value);
}

void Row::set(const QString& column, const QVariant& value) {
    for (auto& [name, held] : columns_) {
        if (name == column) {
            held = value;
            return;
        }
    }
    append(column, value);
}

QVariant Row::value(const QString& column) const {
    const QVariant* held = find(column);
    return held && !held->isNull() ? *held : QVariant();
}

qint64 Row::integer(const QString& column, qint64 empty) const {
    const QVariant held = value(column);
    if (!held.isValid())
        return empty;
    bool ok = false;
    const qint64 number = held.toLongLong(&ok);
    if (ok)
        return number;
    // Text such as "12.7" fails as a whole number, so it is read as a real and cut to 12; "abc"
    // fails both ways and gives `empty`.
    const double real = held.toDouble(&ok);
    return ok ? qint64(real) : empty;
}

QString Row::text(const QString& column) const {
    const QVariant held = value(column);
    return held.isValid() ? held.toString() : QString();
}

// If append added a name twice, the later value wins here, while find returns the earlier one.
QVariantMap Row::toObject() const {
    QVariantMap object;
    for (const auto& [name, value] : columns_)
        object.insert(name, value);
    return object;
}

QJsonObject Row::toJson() const {
    return QJsonObject::fromVariantMap(toObject());
}

const QVariant* Row::find(const QString& column) const {
    for (const auto& [name, value] : columns_) {
        if (name == column)
            return &value;
    }
    return nullptr;
}

} // namespace oralnest
