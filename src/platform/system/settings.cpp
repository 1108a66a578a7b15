/*
 * Reads the ini file into a checked base address and raw strings, then derives the resolved
 * addresses from them. Both stages are cached for the process: current fills them on first use,
 * setServer alters the raw stage and derives again, and reload empties both. fromFile runs the
 * same two stages without touching the caches.
 */
#include "platform/system/settings.h"

#include "base/log.h"
#include "platform/system/folders.h"

#include <QSettings>

#include <optional>

namespace oralnest {
namespace {

const QString DEFAULT_BASE = QStringLiteral("http://127.0.0.1:8080/");
const QString DEFAULT_JSON = QStringLiteral("newpoint/");
const QString DEFAULT_AGREEMENT = QStringLiteral("pages/agreement.html");
const QString DEFAULT_CLASS_STATEMENT = QStringLiteral("pages/joinclass.html");
const QString DEFAULT_PHONE = QStringLiteral("400-000-0000");
const QString DEFAULT_ANALYTICS = QStringLiteral("000000000000000000000000");

/// What the file says, kept apart so that a new base can be applied to its relative addresses.
struct Configured {
    // Ends with "/" once read or setServer has filled it; the relative addresses depend on that.
    QUrl base;
    QString gateway;
    QString json = DEFAULT_JSON;
    QString agreement = DEFAULT_AGREEMENT;
    QString classStatement = DEFAULT_CLASS_STATEMENT;
    QString phone = DEFAULT_PHONE;
    QString analytics = DEFAULT_ANALYTICS;
};

// The host is required too: "localhost:8080" parses with "localhost" as its scheme and is refused.
bool isServerAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

/// A folder address: one that ends with "/", so that relative addresses go below it.
QUrl asFolder(QUrl url) {
    // Resolving replaces whatever follows the last slash: "newpoint/" against the path /app gives
    // /newpoint/, but against /app/ it gives /app/newpoint/.
    if (!url.path().endsWith('/'))
        url.setPath(url.path() + '/');
    return url;
}

/// An address from the file, relative to the base or absolute; the fallback when it is no server address.
QUrl resolve(const QUrl& base, const QString& address, const QString& fallback) {
    const QUrl resolved = base.resolved(QUrl(address.trimmed()));
    if (isServerAddress(resolved))
        return resolved;
    warn(QString("settings: %1 is no server address, using %2").arg(address, fallback));
    return base.resolved(QUrl(fallback));
}

Settings settingsOf(const Configured& configured) {
    Settings settings;
    const QUrl& base = configured.base;
    // The fallback is the base in absolute form, so resolving it against the base gives the base
    // back.
    settings.gatewayHost =
        configured.gateway.isEmpty() ? base : asFolder(resolve(base, configured.gateway, base.toString()));
    settings.jsonBase = asFolder(resolve(base, configured.json, DEFAULT_JSON));
    // Tested after asFolder, so a configured "newpoint" passes. The leading slash makes it a whole
    // path segment: /api/ and /mynewpoint/ are both replaced by the default below the base.
    if (!settings.jsonBase.path().endsWith("/newpoint/")) {
        warn(QString("settings: the JSON service's address %1 does not end with /newpoint/")
                 .arg(settings.jsonBase.toString()));
        settings.jsonBase = base.resolved(QUrl(DEFAULT_JSON));
    }
    settings.agreementPage = resolve(base, configured.agreement, DEFAULT_AGREEMENT);
    settings.classStatementPage = resolve(base, configured.classStatement, DEFAULT_CLASS_STATEMENT);
    settings.servicePhone = configured.phone;
    settings.analyticsId = configured.analytics;
    return settings;
}

Configured read(const QString& path) {
    Configured configured;
    // QSettings treats a missing file as an empty one, so each value below then takes its default.
    const QSettings file(path, QSettings::IniFormat);
    const QUrl base(file.value("server/base", DEFAULT_BASE).toString().trimmed());
    if (isServerAddress(base)) {
        configured.base = asFolder(base);
    } else {
        warn(QString("settings: the base %1 is no server address").arg(base.toString()));
        configured.base = QUrl(DEFAULT_BASE);
    }
    configured.gateway = file.value("server/gateway").toString().trimmed();
    configured.json = file.value("server/json", DEFAULT_JSON).toString();
    configured.agreement = file.value("pages/agreement", DEFAULT_AGREEMENT).toString();
    configured.classStatement = file.value("pages/joinclass", DEFAULT_CLASS_STATEMENT).toString();
    configured.phone = file.value("service/telephone", DEFAULT_PHONE).toString().trimmed();
    configured.analytics = file.value("service/analytics", DEFAULT_ANALYTICS).toString().trimmed();
    return configured;
}

std::optional<Configured>& configuredNow() {
    static std::optional<Configured> configured;
    return configured;
}

std::optional<Settings>& settingsNow() {
    static std::optional<Settings> settings;
    return settings;
}

Configured& configured() {
    // Read on first use, so an application folder set before then is the one that counts.
    if (!configuredNow())
        configuredNow() = read(Folders::application().filePath(Settings::FILE_NAME));
    return *configuredNow();
}

} // namespace

// The reference points into the cache: setServer assigns new values to the same object, while
// reload destroys it, so it must not be kept across a reload.
const Settings& Settings::current() {
    if (!settingsNow())
        settingsNow() = settingsOf(configured());
    return *settingsNow();
}

void Settings::setServer(const QUrl& base) {
    if (!isServerAddress(base)) {
        warn(QString("settings: %1 is no server address").arg(base.toString()));
        return;
    }
    Configured& changed = configured();
    changed.base = asFolder(base);
    // Both service addresses from the file are dropped, even absolute ones, so that the services
    // move to the new base. The page addresses keep their text: relative ones move along, absolute
    // ones stay.
    changed.gateway.clear();
    changed.json = DEFAULT_JSON;
    settingsNow() = settingsOf(changed);
}

void Settings::reload() {
    configuredNow().reset();
    settingsNow().reset();
}

Settings Settings::fromFile(const QString& path) {
    return settingsOf(read(path));
}

} // namespace oralnest
