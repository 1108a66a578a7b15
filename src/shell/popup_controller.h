#pragma once

#include "base/event_dispatcher.h"
#include "download/package.h"
#include "remote/service_event.h"
#include "shell/controller_base.h"
#include "shell/popup_manager.h"

#include <QVariant>

#include <memory>
#include <optional>

namespace oralnest {

/// The download popups' announcement record.
struct PopupEvent {
    /// Announced on `Messager`, without data, once a textbook unit's package is unpacked and deleted.
    static inline const EventType<> DOWNLOAD_UNZIP_COMPLETE{"downloadUnzipComplete"};

    QString type;
    std::optional<QVariant> data;
    bool bubbles = false;
    bool cancelable = false;

    PopupEvent clone() const { return *this; }
};

/// The controller behind the textbook download popups and the password popup: it asks the gateway for a
/// textbook unit's package, fetches and unpacks it by the package rule into "resource/", shows its progress
/// and announces the end; and it sends a password change. Whatever goes wrong with a download closes the
/// progress popup and says "网络超时，请重新下载！", or that space is short when the disk filled meanwhile.
/// One lives as long as the app.
class PopupController : public ControllerBase, public PopupControl {
public:
    static inline const QString DOWNLOAD_FAILED = QStringLiteral("网络超时，请重新下载！");
    static inline const QString RESET_FAILED = QStringLiteral("重置失败，请输入正确的密码");

    PopupController();
    ~PopupController() override;

    /// Downloads the textbook unit `StateManager::unitId`, reporting to its progress popup.
    void download(Popup& progressPopup) override;
    /// The progress popup's "取消": a transfer under way stops without a word; once the package is in, its
    /// unpacking goes on to the end.
    void stopDownload() override;
    /// Closes the popup this controller reports to, if any.
    void hidePopup() override;
    /// Sends the change entered in the password popup, which closes on success.
    void resetPassword(Popup& passwordPopup) override;
    void dispose() override;

private:
    void onAddress(const ServiceEvent& event);
    /// Whether the package of the address is that of a unit other than the one awaited.
    bool namesAnotherUnit(const QString& address) const;
    void onUnpacked(bool unpacked);
    void onPasswordReply(const ServiceEvent& event);

    Weak<Popup> popup_;
    int unitId_ = -1;
    std::unique_ptr<PackageDownload> package_;
    Owner addressReply_;
    Owner passwordReply_;
};

} // namespace oralnest
