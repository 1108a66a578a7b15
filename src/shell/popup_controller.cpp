/*
 * Runs the package download and the password change behind their popups, turning service replies
 * into the next popup or event. A download goes from the address request through `onAddress` to
 * the package fetch and ends in `onUnpacked`, as does a failed address reply. Both flows share
 * `popup_`, so code that needs a certain popup checks its kind first.
 */
#include "shell/popup_controller.h"

#include "base/messager.h"
#include "content/textbook_reader.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "remote/service_event.h"
#include "remote/service_manager.h"

namespace oralnest {

PopupController::PopupController()
    : package_(std::make_unique<PackageDownload>(
          [this](int percent) {
              // The popup may have closed, or a password popup may have taken its place, while the
              // package still loads.
              if (Popup* popup = popup_.get(); popup && popup->kind() == Popup::PROGRESS)
                  popup->updateProgress(percent);
          },
          [this](bool unpacked) { onUnpacked(unpacked); }, &CourseData::missing)) {}

PopupController::~PopupController() = default;

void PopupController::download(Popup& progressPopup) {
    popup_ = &progressPopup;
    unitId_ = StateManager::unitId;
    // The previous download's listener and package work end before the new request, so one
    // download runs at a time.
    addressReply_.cancelAll();
    package_->stop();
    // Not a once-listener: a late reply for another unit is skipped, and the listener must remain
    // for the right one.
    Messager::getInstance().addEventListener(ServiceEvent::DOWNLOAD_COMPLETE, addressReply_,
                                             [this](const ServiceEvent& event) { onAddress(event); });
    ServiceManager::download(StateManager::studentId, unitId_);
}

bool PopupController::namesAnotherUnit(const QString& address) const {
    const auto name = PackageDownload::packageName(address);
    // For unit 12 a name ending in "_unit_12.zip" fits and "_unit_2.zip" does not. An address
    // without a package name is not treated as another unit's, so error replies still reach the
    // checks in `onAddress`.
    return name && !name->endsWith(QStringLiteral("_unit_%1.zip").arg(unitId_));
}

void PopupController::onAddress(const ServiceEvent& event) {
    const QString address = event.data["results"]["url"].toText();
    // Replies name no request: a package of another unit is the late answer of a download cancelled before.
    if (namesAnotherUnit(address))
        return;
    addressReply_.cancelAll();
    // A reply without `err_no` reads as -1 and so counts as failed.
    if (event.data["err_no"].toInt(-1) != 0 || address.isEmpty())
        return onUnpacked(false);
    package_->start(address, DataManager::getResourceDir());
}

void PopupController::onUnpacked(bool unpacked) {
    if (!unpacked) {
        hidePopup();
        PopupManager::showFailedDownloadPopup();
        return;
    }
    // On success the progress popup stays open here; only the event is sent.
    Messager::getInstance().dispatchEvent(PopupEvent::DOWNLOAD_UNZIP_COMPLETE);
}

void PopupController::stopDownload() {
    addressReply_.cancelAll();
    package_->stop();
}

void PopupController::hidePopup() {
    if (Popup* popup = popup_.get())
        PopupManager::close(*popup);
    popup_ = {};
}

void PopupController::resetPassword(Popup& passwordPopup) {
    popup_ = &passwordPopup;
    passwordReply_.cancelAll();
    Messager::getInstance().addEventListenerOnce(
        ServiceEvent::RESET_PASSWORD_COMPLETE, passwordReply_,
        [this](const ServiceEvent& event) { onPasswordReply(event); });
    ServiceManager::resetPassword(StateManager::studentId, passwordPopup.oldPassword(),
                                  passwordPopup.newPassword());
}

void PopupController::onPasswordReply(const ServiceEvent& event) {
    Popup* popup = popup_.get();
    // The reply is dropped if the password popup has closed or given way to another.
    if (!popup || popup->kind() != Popup::PASSWORD)
        return;
    // On failure the popup stays open with the message, and a new attempt registers its own
    // listener.
    if (event.data["err_no"].toInt(-1) != 0)
        return popup->shoValidateMsg(RESET_FAILED);
    hidePopup();
    PopupManager::showPasswordSuccessPopup();
}

void PopupController::dispose() {
    addressReply_.cancelAll();
    passwordReply_.cancelAll();
    package_->stop();
    hidePopup();
    ControllerBase::dispose();
}

} // namespace oralnest
