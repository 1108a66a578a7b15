#pragma once

#include "platform/display/web_view.h"
#include "shell/screen.h"

#include <QUrl>

namespace oralnest {

/// A web page of the product's site under a transparent header with a back button, on the dark green
/// background. The browser exists only while the page is on the stage.
class PolicyPage : public Screen {
public:
    /// `backTarget` is the screen that the back button leads to.
    PolicyPage(QString title, QUrl address, QString backTarget);
    ~PolicyPage() override;

    display::WebView* webView() const { return web_.get(); }
    const QUrl& address() const { return address_; }

protected:
    void initialize() override;
    void leftStage() override;

private:
    void closeWebView();
    void back();

    QString title_;
    QUrl address_;
    QString backTarget_;
    Weak<display::WebView> web_;
};

/// The service agreement, opened from the registration form.
class PolicyScreen : public PolicyPage {
public:
    static inline const QString NAME = QStringLiteral("policyScreen");
    static inline const QString TITLE = QStringLiteral("OralNest服务协议");

    PolicyScreen();
};

} // namespace oralnest
