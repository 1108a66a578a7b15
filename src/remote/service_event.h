#pragma once

#include "base/event_dispatcher.h"
#include "platform/net/amf/amf_value.h"

#include <QString>

namespace oralnest {

/// The result of a gateway call, announced on `Messager` under the call's event type; `data` is the whole
/// reply (`err_no`, `err_msg`, `results`). "SYNC" carries no data: it announces a finished synchronisation.
struct ServiceEvent {
    QString type;
    AmfValue data;

    ServiceEvent clone() const { return *this; }

    static inline const EventType<ServiceEvent> REGISTER_COMPLETE{"registerComplete"};
    static inline const EventType<ServiceEvent> LOGIN_COMPLETE{"loginComplete"};
    static inline const EventType<ServiceEvent> OTHER_LOGIN_COMPLETE{"otherLoginComplete"};
    static inline const EventType<ServiceEvent> DOWNLOAD_COMPLETE{"downloadComplete"};
    static inline const EventType<ServiceEvent> RESET_PASSWORD_COMPLETE{"resetPasswordComplete"};
    static inline const EventType<ServiceEvent> SET_NICKNAME_COMPLETE{"resetNicknameComplete"};
    static inline const EventType<ServiceEvent> BIND_CLASS_COMPLETE{"bindClassComplete"};
    static inline const EventType<ServiceEvent> SYNCHRONIZE_COMPLETE{"synchronizeComplete"};
    static inline const EventType<ServiceEvent> SYNCHRONIZE_UP_COMPLETE{"synchronizeUpComplete"};
    static inline const EventType<ServiceEvent> GET_VERSION_COMPLETE{"getVersionComplete"};
    static inline const EventType<ServiceEvent> GET_STUDENT_COMPLETE{"getStudentCoplete"};
    static inline const EventType<ServiceEvent> GET_UNITLIST_COMPLETE{"getUnitlistCoplete"};
    static inline const EventType<ServiceEvent> SYNC{"SYNC"};
};

} // namespace oralnest
