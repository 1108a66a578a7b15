#include "platform/display/web_view.h"

#include "platform/display/qml_items.h"
#include "platform/display/qml_signal.h"
#include "platform/display/stage.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <unistd.h>

namespace oralnest::display {

namespace {

// Pages may not read local files, open windows or go anywhere but the web.
const QByteArray SOURCE = R"qml(
import QtQuick
import QtWebEngine
WebEngineView {
    property int lastStatus: -1
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    settings.pluginsEnabled: false
    onNavigationRequested: function(request) {
        if (!/^https?:/i.test(request.url.toString()))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
    onLoadingChanged: function(info) { lastStatus = info.status }
}
)qml";

// How long the engine waits for the first frame of its screen at most.
constexpr std::chrono::milliseconds START_AFTER{200};

// Values of WebEngineLoadingInfo.status.
constexpr int LOAD_SUCCEEDED = 2, LOAD_FAILED = 3;

} // namespace

WebView::WebView(double width, double height) {
    setSize(width, height);
}

WebView::~WebView() = default;

bool WebView::isAllowed(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool WebView::load(const QUrl& url) {
    if (!isAllowed(url))
        return false;
    url_ = url;
    if (view_)
        view_->setProperty("url", url_);
    else
        startIfShown();
    return true;
}

QString WebView::title() const {
    return view_ ? view_->property("title").toString() : QString();
}

void WebView::onStageChanged(bool onStage) {
    // The browser engine's first start takes longer than a whole screen's build: the screen is drawn first,
    // and the engine starts after that frame (or a moment later when no frame comes), unless the view has
    // left the display by then.
    if (!onStage || view_)
        return;
    if (auto* window = qobject_cast<QQuickWindow*>(stage()->window()))
        QObject::connect(
            window, &QQuickWindow::afterFrameEnd, item(), [this] { startIfShown(); },
            Qt::ConnectionType(Qt::SingleShotConnection | Qt::QueuedConnection));
    QTimer::singleShot(START_AFTER, item(), [this] { startIfShown(); });
}

void WebView::sizeChanged() {
    if (view_)
        view_->setSize({width(), height()});
}

void WebView::startIfShown() {
    if (view_ || url_.isEmpty() || !stage())
        return;
    // The browser's sandbox cannot start as root; the pages shown are only ever our own service's.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    view_ = createQuickItem(SOURCE);
    view_->setParentItem(item());
    view_->setSize({width(), height()});
    QmlSignal::connect(view_.get(), SIGNAL(lastStatusChanged()), *this, [this] {
        const int status = view_->property("lastStatus").toInt();
        if (status == LOAD_SUCCEEDED)
            dispatchEvent(COMPLETE);
        else if (status == LOAD_FAILED)
            dispatchEvent(IO_ERROR);
    });
    view_->setProperty("url", url_);
}

} // namespace oralnest::display
