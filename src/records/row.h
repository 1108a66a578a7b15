#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace oralnest {

/// One row as a statement gives it, or a plain object from the wire: values by column name, in column order.
/// A column that holds nothing gives an invalid QVariant.
class Row {
public:
    Row() = default;
    /// A plain object (a server row): its keys in the map's order.
    static Row fromObject(const QVariantMap& object);

    void append(const QString& column, const QVariant& value);
    /// Sets the column's value, appending the column when the row lacks it.
    void set(const QString& column, const QVariant& value);

    bool has(const QString& column) const { return find(column) != nullptr; }
    /// The value, invalid when the row lacks the column or holds nothing there.
    QVariant value(const QString& column) const;
    /// The whole number in the column, or `empty` when it holds nothing.
    qint64 integer(const QString& column, qint64 empty = 0) const;
    /// The text in the column; empty when it holds nothing.
    QString text(const QString& column) const;

    const std::vector<std::pair<QString, QVariant>>& columns() const { return columns_; }
    QVariantMap toObject() const;
    QJsonObject toJson() const;

    bool operator==(const Row&) const = default;

private:
    const QVariant* find(const QString& column) const;

    std::vector<std::pair<QString, QVariant>> columns_;
};

using Rows = std::vector<Row>;

} // namespace oralnest
