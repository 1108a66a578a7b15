#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace oralnest {

/// A small persistent record of named values, one file each in the storage folder. Every change is written
/// at once, aside and then renamed, so that a crash leaves either the old record or the new one.
class KeyValueStore {
public:
    /// The store of that name, read from disk on first use. Names are our own constants, never outside input.
    static KeyValueStore& named(const QString& name);

    /// The value kept under the key; an invalid QVariant when there is none.
    QVariant value(const QString& key) const;
    /// Keeps the value under the key; a null or invalid value removes the key.
    void setValue(const QString& key, const QVariant& value);

    /// Forgets every store read so far, so that the next use reads the files again (tests, a new data
    /// folder).
    static void reset();

private:
    explicit KeyValueStore(QString path);
    void save() const;

    QString path_;
    QVariantMap values_;
};

} // namespace oralnest
