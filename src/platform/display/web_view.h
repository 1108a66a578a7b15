#pragma once

#include "platform/display/sprite.h"

#include <QUrl>

#include <memory>

namespace oralnest::display {

/// A web page inside the display. The browser engine is heavy (tens of megabytes and processes of its own),
/// so it starts only when the view is first shown with an address. Only http and https pages are shown, and
/// they may reach no local file.
class WebView : public Sprite {
public:
    static inline const EventType<> COMPLETE{"complete"};
    static inline const EventType<> IO_ERROR{"ioError"};

    WebView(double width, double height);
    ~WebView() override;

    /// False, and nothing loads, for an address that is not http or https.
    bool load(const QUrl& url);
    const QUrl& url() const { return url_; }
    /// Whether the browser engine has been started.
    bool isStarted() const { return view_ != nullptr; }
    QString title() const;

    static bool isAllowed(const QUrl& url);

protected:
    bool hitsOwnArea() const override { return true; }
    void onStageChanged(bool onStage) override;
    void sizeChanged() override;

private:
    void startIfShown();

    QUrl url_;
    std::unique_ptr<QQuickItem> view_;
};

} // namespace oralnest::display
