#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace oralnest::server {

/// A request that lacks a field or carries one of the wrong type; `what()` is the text for the reply.
class BadRequest : public std::runtime_error {
public:
    explicit BadRequest(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

/// Typed reading of one request object, as the gateway's and the JSON service's arguments arrive.
class Fields {
public:
    /// A value that is not an object is refused.
    explicit Fields(const QVariant& value);

    /// A whole number, given as a number or as a text of digits.
    qint64 integer(const QString& name) const;
    qint64 integerOr(const QString& name, qint64 fallback) const;
    /// A text of at most `limits::LONGEST_TEXT` characters.
    QString text(const QString& name) const;
    QString textOr(const QString& name, const QString& fallback) const;
    /// A nested object.
    Fields object(const QString& name) const;
    /// A list of objects; a missing list is empty.
    QVariantList listOr(const QString& name) const;
    bool has(const QString& name) const;

    const QVariantMap& map() const { return map_; }

private:
    QVariantMap map_;
};

/// The whole number in `value`, if it is one.
std::optional<qint64> wholeNumber(const QVariant& value);

} // namespace oralnest::server
