#pragma once

#include "records/row.h"

#include <QString>
#include <QVariant>

#include <concepts>
#include <optional>

namespace oralnest {

/// A record model is a plain struct of public fields with its table's name in `TABLE` and a static
/// `fields(self, visit)` that hands each field, in column order, to `visit(name, field)`. Whole-number fields
/// of the log and pupil models start at -1 and texts at nullopt, meaning "not set"; the builders write only
/// set fields.
template <class Model>
concept RecordModel = requires(Model& model) {
    { Model::TABLE } -> std::convertible_to<const char*>;
    Model::fields(model, [](const char*, auto&) {});
};

namespace model_detail {

inline QVariant toValue(int field) {
    return field;
}
inline QVariant toValue(qint64 field) {
    return field;
}
inline QVariant toValue(const QString& field) {
    return field.isNull() ? QString("") : field;
}
inline QVariant toValue(const std::optional<QString>& field) {
    return field ? toValue(*field) : QVariant();
}

inline void assign(int& field, const Row& row, const QString& name) {
    field = int(row.integer(name, 0));
}
inline void assign(qint64& field, const Row& row, const QString& name) {
    field = row.integer(name, 0);
}
inline void assign(QString& field, const Row& row, const QString& name) {
    if (row.value(name).isValid())
        field = row.text(name);
}
inline void assign(std::optional<QString>& field, const Row& row, const QString& name) {
    if (row.value(name).isValid())
        field = row.text(name);
    else
        field.reset();
}

} // namespace model_detail

/// A plain record holding a copy of every field of the model, unset ones included (as -1 or nothing).
template <RecordModel Model>
Row modelToObject(const Model& model) {
    Row row;
    Model::fields(model, [&](const char* name, const auto& field) {
        row.append(QString::fromLatin1(name), model_detail::toValue(field));
    });
    return row;
}

/// The model with each field copied from the row's column of the same name. A whole number that the row
/// lacks or holds empty becomes 0 (and so is written); a text that the row lacks stays unset.
template <RecordModel Model>
Model rowToModel(const Row& row) {
    Model model;
    Model::fields(model, [&](const char* name, auto& field) {
        model_detail::assign(field, row, QString::fromLatin1(name));
    });
    return model;
}

} // namespace oralnest
