#pragma once

#include "base/clock.h"
#include "platform/net/amf/amf_value.h"
#include "remote/service_event.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace oralnest {

/// The client of the remoting gateway. Each operation posts one call with one object argument to
/// "afm/gateway" on the configured host, on a connection of its own, and announces the reply as a
/// `ServiceEvent` on `Messager`. Callers get nothing back: they subscribe to the event type of their call. A
/// fault, a broken reply or no answer within the idle time-out announces nothing, except for `download` and
/// `getStudent`, whose callers would otherwise wait for ever: their failure is announced with no data.
/// Passwords never reach a log.
class ServiceManager {
public:
    static inline const QString SERVICE_PREFIX = QStringLiteral("Student.");
    static constexpr int APPLICATION_ID = 8;
    /// The longest wait for the gateway's answer.
    static constexpr Millis IDLE_TIMEOUT = 120s;

    /// Kept for the start-up order; there is nothing to prepare.
    static void init() {}

    static void getVersion(const QString& type, const QString& versionId);
    static void synchronize(int studentId, qint64 syncTime);
    /// Also sends the device's time as `syncTime`.
    static void synchronizeUp(int studentId, const AmfValue& data);
    /// For the pupil logged in now; its reply is dropped.
    static void setClass(int grade, int classNo);
    static void bindClass(int studentId, int classId);
    static void setNickname(int studentId, const QString& nickname);
    static void resetPassword(int studentId, const QString& oldPassword, const QString& newPassword);
    static void registerStudent(const QString& name, const QString& password);
    static void login(const QString& name, const QString& password);
    static void getStudent(int id);
    static void download(int studentId, int unitId);

    /// Writes each member of a reply to the log, one line each, descending into objects and lists.
    static void parseObject(const AmfValue& value, const QStringList& secrets = {});

    /// How many calls wait for their answer.
    static int pendingCalls();

    ServiceManager() = delete;

private:
    struct Call {
        QString operation;
        QString service;
        AmfObject argument;
        std::optional<EventType<ServiceEvent>> event;
        /// Texts that must not reach the log, such as the passwords of the argument.
        QStringList secrets;
        bool dumpResult = true;
        bool dumpFault = false;
        /// Announce the event with no data when the call fails.
        bool announceFailure = false;
    };

    static void call(Call call);
};

} // namespace oralnest
