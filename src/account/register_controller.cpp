/*
 * Checks a name and password on the device, sends them through ServiceManager and handles the
 * reply, which comes back separately as a REGISTER_COMPLETE event. A good reply is stored in the
 * pupil row and in StateManager before a timer leads on to school choice. After dispose neither
 * the reply nor the timer acts any more.
 */
#include "account/register_controller.h"

#include "account/profile_store.h"
#include "account/register_rules.h"
#include "base/messager.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/known_screens.h"
#include "shell/screen_manager.h"

namespace oralnest {

RegisterController::RegisterController() {
    Messager::getInstance().addEventListener(ServiceEvent::REGISTER_COMPLETE, reply_,
                                             [this](const ServiceEvent& event) { onRegistered(event); });
}

RegisterController::~RegisterController() = default;

void RegisterController::registerStudent(const QString& name, const QString& password, FormMessage& message) {
    // Held weakly, because the reply may arrive when the form's message line is already gone.
    message_ = &message;
    if (const auto problem = RegisterRules::problem(name, password)) {
        message.setText(*problem);
        return;
    }
    message.setText({});
    ServiceManager::registerStudent(name, password);
}

void RegisterController::onRegistered(const ServiceEvent& event) {
    const AmfValue& reply = event.data;
    // A missing or unreadable err_no becomes -1 and so counts as a refusal; 0 alone passes.
    if (reply["err_no"].toInt(-1) != 0) {
        // A refusal without a text, or no readable answer at all, still says that the registration failed.
        const QString refusal = replyText(reply["err_msg"]);
        showToast(refusal.isEmpty() ? REGISTER_FAILED : refusal);
        return;
    }
    const AmfValue& results = reply["results"];
    const int id = int(results["id"].toInt(-1));
    // An answer that names no account registered nobody that the app could store.
    if (!results.isObject() || id <= 0) {
        showToast(REGISTER_FAILED);
        return;
    }
    if (auto* message = message_.get())
        message->setText({});
    const QString username = replyText(results["name"]);
    ProfileStore::saveRegistered(id, username, results["updated"].toInt(-1));
    StateManager::studentId = id;
    StateManager::username = username;
    // The delay runs on a member timer, so dispose can still stop the change of screen within
    // those 500 ms.
    followUp_.once(FOLLOW_UP_DELAY, [] {
        ScreenManager::gotoScreen(QStringLiteral("SchoolMainScreen"), KnownScreens::SchoolMainScreen);
    });
}

void RegisterController::dispose() {
    reply_.cancelAll();
    followUp_.stop();
    ControllerBase::dispose();
}

} // namespace oralnest
