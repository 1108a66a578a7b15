/*
 * Opens the native extensions at start and carries out the version check. checkUpdate() subscribes
 * and sends the request; onVersion() unsubscribes, reads the reply and lets updatePromptFor choose
 * which native prompt to ask for.
 */
#include "shell/ane_manager.h"

#include "base/log.h"
#include "base/messager.h"
#include "platform/device/device.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/expand_extension.h"
#include "speech/speech.h"

namespace oralnest {

namespace {

/// The owner of the version check's one subscription.
Owner& versionCheck() {
    // It lives until the program ends, so the subscription does not depend on a screen.
    static Owner owner;
    return owner;
}

} // namespace

UpdatePrompt updatePromptFor(const QString& needUpdate, const QString& forced, bool optionalShown) {
    if (needUpdate != "Y")
        return UpdatePrompt::None;
    if (forced == "Y")
        return UpdatePrompt::Forced;
    if (forced == "N" && !optionalShown)
        return UpdatePrompt::Optional;
    return UpdatePrompt::None;
}

void AneManager::init() {
    std::ignore = Speech::init();
    Expand::Init();
}

void AneManager::checkUpdate() {
    // The subscription itself marks a check in progress; no separate flag is kept.
    if (Messager::getInstance().hasEventListener(ServiceEvent::GET_VERSION_COMPLETE))
        return;
    Messager::getInstance().addEventListener(ServiceEvent::GET_VERSION_COMPLETE, versionCheck(), &onVersion);
    ServiceManager::getVersion(VERSION_PLATFORM, Device::versionNumber());
}

void AneManager::onVersion(const ServiceEvent& event) {
    // Comes before the error test, so a failed reply also lets the next check go out.
    Messager::getInstance().removeEventListener(ServiceEvent::GET_VERSION_COMPLETE, versionCheck());
    const AmfValue& reply = event.data;
    // The fallback is -1 because 0 means success.
    if (reply["err_no"].toInt(-1) != 0) {
        debug("版本检查出错！");
        return;
    }
    const AmfValue& results = reply["results"];
    const UpdatePrompt prompt = updatePromptFor(results["need_update"].toText(), results["forced"].toText(),
                                                StateManager::isAutoUpdateShowed);
    if (prompt == UpdatePrompt::Forced) {
        Expand::forceUpdate();
    } else if (prompt == UpdatePrompt::Optional) {
        // Later "Y" and "N" replies in this run now give None, while "Y" and "Y" still gives
        // Forced.
        StateManager::isAutoUpdateShowed = true;
        Expand::autoUpdate();
    }
}

} // namespace oralnest
