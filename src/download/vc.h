#pragma once

#include <QString>
#include <QStringList>

namespace oralnest {

/// Version stamps for addresses: a listed path under "Resource/" (or else "Game/") gets "?v=" and its stamp.
/// The app fills no table, so its addresses go out unchanged.
class VC {
public:
    static inline const QString RESOURCE_DIR = QStringLiteral("Resource/");
    static inline const QString GAME_DIR = QStringLiteral("Game/");

    static void setup(quint32 index, const QString& date, const QStringList& pathList,
                      const QStringList& stampList);
    static QString getVersionUrl(const QString& url);
    static quint32 versionIndex();
    static QString versionDate();
};

} // namespace oralnest
