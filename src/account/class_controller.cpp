/*
 * Sends the server a request to bind the pupil to a class and waits for the answer through a
 * subscription that reply_ owns. A good answer goes to the pupil row first, then to the shared
 * StateManager fields, and ends in the success popup. Otherwise a text goes to the form's message
 * line, which is held weakly and checked before each write.
 */
#include "account/class_controller.h"

#include "account/profile_store.h"
#include "base/messager.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "shell/popup_manager.h"

#include <cmath>
#include <limits>

namespace oralnest {

ClassController::ClassController() = default;

ClassController::~ClassController() = default;

int ClassController::classNumberOf(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // Cut before the range test, so "12.9" gives 12 and "2147483647.5" still fits as 2147483647.
    const double whole = std::trunc(number);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        return 0;
    return int(whole);
}

void ClassController::updateStudentData(int classNumber, FormMessage& message) {
    message_ = &message;
    // A second request drops the first one's subscription, so one answer never runs onReply()
    // twice.
    reply_.cancelAll();
    Messager::getInstance().addEventListener(ServiceEvent::BIND_CLASS_COMPLETE, reply_,
                                             [this](const ServiceEvent& event) { onReply(event); });
    ServiceManager::bindClass(StateManager::studentId, classNumber);
}

void ClassController::onReply(const ServiceEvent& event) {
    reply_.cancelAll();
    const AmfValue& reply = event.data;
    // An answer without a readable err_no falls back to -1 and so counts as a refusal.
    if (reply["err_no"].toInt(-1) != 0) {
        if (auto* message = message_.get())
            message->setText(FAILED);
        return;
    }
    const AmfValue& results = reply["results"];
    const int classId = int(results["classId"].toInt(-1));
    const QString className = replyText(results["className"]);
    // An answer that names no class joined none: nothing is stored, and the pupil may try again.
    if (classId <= 0 || className.isEmpty()) {
        if (auto* message = message_.get())
            message->setText(UNREADABLE);
        return;
    }
    ProfileStore::saveClass(StateManager::studentId, classId, className);
    StateManager::classId = classId;
    StateManager::className = className;
    PopupManager::showClassSuccessPopup();
}

void ClassController::dispose() {
    reply_.cancelAll();
    ControllerBase::dispose();
}

} // namespace oralnest
