/*
 * Loads each named store once from its JSON file, answers reads from memory and rewrites the whole
 * file on each change. The stores sit in a process-wide table, so that callers using the same name
 * share one object.
 */
#include "platform/system/key_value_store.h"

#include "base/action.h"
#include "base/log.h"
#include "platform/system/folders.h"

#include <QJsonDocument>
#include <QSaveFile>

#include <map>
#include <memory>

namespace oralnest {
namespace {

std::map<QString, std::unique_ptr<KeyValueStore>>& stores() {
    static std::map<QString, std::unique_ptr<KeyValueStore>> all;
    return all;
}

} // namespace

KeyValueStore& KeyValueStore::named(const QString& name) {
    auto& slot = stores()[name];
    if (!slot)
        slot.reset(new KeyValueStore(Folders::storage().filePath("settings/" + name + ".json")));
    return *slot;
}

// Destroys the stores, so a reference obtained from named before this must not be used afterwards.
void KeyValueStore::reset() {
    stores().clear();
}

KeyValueStore::KeyValueStore(QString path) : path_(std::move(path)) {
    QFile file(path_);
    // A file that cannot be opened, as before the first save, leaves the store empty without a
    // warning.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        warn(QString("ignoring the damaged settings file %1").arg(path_));
        return;
    }
    values_ = document.object().toVariantMap();
}

QVariant KeyValueStore::value(const QString& key) const {
    return values_.value(key);
}

void KeyValueStore::setValue(const QString& key, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        values_.remove(key);
    else
        values_.insert(key, value);
    save();
}

void KeyValueStore::save() const {
    QFileInfo(path_).dir().mkpath(".");
    QSaveFile file(path_);
    const QByteArray bytes =
        QJsonDocument(QJsonObject::fromVariantMap(values_)).toJson(QJsonDocument::Compact);
    // Until commit succeeds the bytes sit in a temporary file, which QSaveFile discards when the
    // throw destroys it; the earlier settings survive a full disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ActionError("设置无法保存，请检查存储空间！");
}

} // namespace oralnest
