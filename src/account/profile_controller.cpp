/*
 * Sends the real name and then leaves the page on whichever comes first, the server's answer or
 * the time-out. Each of the two paths switches the other off, so that the page is left only once.
 */
#include "account/profile_controller.h"

#include "account/profile_store.h"
#include "base/messager.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/loading_window.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"

namespace oralnest {

ProfileController::ProfileController() = default;

ProfileController::~ProfileController() = default;

void ProfileController::updateStudentData(const QString& realname) {
    ServiceManager::setNickname(StateManager::studentId, realname);
    timeout_.once(TIMEOUT, [this] { onTimeout(); });
    reply_.cancelAll();
    Messager::getInstance().addEventListener(ServiceEvent::SET_NICKNAME_COMPLETE, reply_,
                                             [this](const ServiceEvent& event) { onReply(event); });
}

// Navigates back after a refusal too; the pupil then simply keeps the old name.
void ProfileController::onReply(const ServiceEvent& event) {
    LoadingWindow::instance().close();
    reply_.cancelAll();
    const AmfValue& reply = event.data;
    // Only a name that the answer carries replaces the one the pupil has.
    if (const AmfValue& stored = reply["results"]["nickname"];
        reply["err_no"].toInt(-1) == 0 && stored.isString()) {
        const QString nickname = replyText(stored);
        // The row is written before the shared state, both with the server's version of the name,
        // not the one that was sent.
        ProfileStore::saveRealName(StateManager::studentId, nickname);
        StateManager::realname = nickname;
    }
    // Left running, the timer would navigate a second time, up to 10 seconds after the answer.
    timeout_.stop();
    PopupManager::hideLoadingPopup();
    const QString up = ScreenManager::PAGE_UP.value_or(QStringLiteral("SettingScreen"));
    ScreenManager::gotoScreen(up, ScreenManager::classObj[up]);
}

void ProfileController::onTimeout() {
    // An answer that comes after the time-out is ignored: it neither stores a name nor navigates
    // again.
    reply_.cancelAll();
    PopupManager::hideLoadingPopup();
    ScreenManager::gotoScreen(StateManager::previousScreen.value_or(QStringLiteral("SettingScreen")));
}

void ProfileController::dispose() {
    reply_.cancelAll();
    timeout_.stop();
    ControllerBase::dispose();
}

} // namespace oralnest
