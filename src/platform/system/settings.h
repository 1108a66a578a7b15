#pragma once

#include <QString>
#include <QUrl>

namespace oralnest {

/// The app's configured addresses and numbers: where its two server services live, the service-agreement
/// page, the customer-service telephone number and the analytics id.
///
/// They are read once, on first use, from "settings.ini" in the application folder; every key is optional and
/// a missing file gives the defaults below:
///
///     [server]
///     ; Where both services live, also the base of the relative addresses below.
///     base=http://127.0.0.1:8080/
///     ; The gateway's host (the client posts to "afm/gateway" below it); empty for the base itself.
///     gateway=
///     ; The JSON service's base address; it must end with "/newpoint/".
///     json=newpoint/
///
///     [pages]
///     agreement=pages/agreement.html
///     joinclass=pages/joinclass.html
///
///     [service]
///     telephone=400-000-0000
///     analytics=000000000000000000000000
///
/// Relative addresses are resolved against `base`. The app's "--server URL" option calls `setServer`, which
/// moves both services (and the relative pages) to that base.
struct Settings {
    static inline const QString FILE_NAME = QStringLiteral("settings.ini");
    static inline const QString GATEWAY_PATH = QStringLiteral("afm/gateway");

    /// The host of the remoting gateway, ending with "/".
    QUrl gatewayHost;
    /// The JSON service's base address, ending with "/newpoint/".
    QUrl jsonBase;
    QUrl agreementPage;
    /// How to join a class.
    QUrl classStatementPage;
    QString servicePhone;
    /// The analytics app id, 24 hexadecimal digits.
    QString analyticsId;

    /// The address that the gateway's calls are posted to.
    QUrl gatewayUrl() const { return gatewayHost.resolved(QUrl(GATEWAY_PATH)); }

    /// The settings in force; read from the file on first use.
    static const Settings& current();
    /// Points both services at `base` (such as "http://127.0.0.1:41234/"), overriding the file.
    static void setServer(const QUrl& base);
    /// Reads the file again, dropping what `setServer` set.
    static void reload();

    /// The settings that a file gives; the defaults for what it leaves out or gets wrong.
    static Settings fromFile(const QString& path);
};

} // namespace oralnest
