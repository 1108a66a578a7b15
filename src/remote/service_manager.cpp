/*
 * Turns remote operations into AMF packets posted over HTTP, and the replies into events. The
 * operations at the end only fill in a `Call`; call() logs, encodes and sends it and handles the
 * reply, so masking and failure handling sit in one place. A reply goes through answerOf(), which
 * picks the matching message out of the envelope, and from there to the log, to `Messager` or to
 * both, as the flags of the `Call` say.
 */
#include "remote/service_manager.h"

#include "base/messager.h"
#include "platform/net/amf/amf_codec.h"
#include "platform/net/http.h"
#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/debug_log.h"

namespace oralnest {
namespace {

// Raised in call() before sending and lowered first thing in the reply handler, on success and
// failure alike. The count stays right as long as `Http::send` runs that handler exactly once per
// request.
int pending = 0;

/// The argument as one line, passwords masked.
QString describe(const AmfObject& argument) {
    return DebugLog::objectToStr(AmfValue(argument)).join(", ");
}

void logLines(const QStringList& lines, const QStringList& secrets, DebugLog::Level level) {
    // The secrets are taken out of every line just before it is stored, so a reply that echoes a
    // password is masked as well.
    for (const QString& line : lines)
        DebugLog::getInstance().add(DebugLog::withoutSecrets(line, secrets), level);
}

/// The message of the reply that answers our one call, if the reply is an envelope at all.
std::optional<AmfMessage> answerOf(const QByteArray& body, QString& problem) {
    // `problem` is written only when nothing is returned. The decoder's reason and byte offset
    // tell a damaged body from a well-formed one that lacks our answer.
    const auto packet = Amf::decodePacket(body);
    if (!packet) {
        problem = QString("a broken reply (%1 at byte %2)").arg(packet.fault.reason).arg(packet.fault.offset);
        return std::nullopt;
    }
    // call() numbers its single request 1, so the answer has to carry "/1". A message with another
    // index, or one that is neither result nor fault, is passed over.
    for (const AmfMessage& message : packet.value->messages)
        if (message.answeredIndex() == "/1" && (message.isResult() || message.isFault()))
            return message;
    problem = "a reply without an answer to the call";
    return std::nullopt;
}

} // namespace

void ServiceManager::call(Call call) {
    DebugLog& log = DebugLog::getInstance();
    // Both texts go into one arg() call, which fills the place markers in a single pass: a "%1"
    // inside the argument stays as it is. Masking comes last, over the finished line.
    log.add(DebugLog::withoutSecrets(
        QString("ServiceManager.%1 %2").arg(call.operation, describe(call.argument)), call.secrets));
    const QUrl gateway = Settings::current().gatewayUrl();
    log.add(QString("gateway %1 service %2").arg(gateway.toString(), call.service));

    // The service gets a list with one element, the argument object. Packet and request are built
    // before `call` is moved into the handler below, because they still read from it.
    const AmfPacket packet{3, {}, {AmfMessage::request(call.service, 1, {AmfValue(call.argument)})}};
    HttpRequest request{.url = gateway,
                        .method = "POST",
                        .body = Amf::encodePacket(packet),
                        .contentType = Amf::CONTENT_TYPE,
                        .idleTimeout = IDLE_TIMEOUT};
    ++pending;
    // The handler owns the call, as it needs the service name, event, secrets and flags after
    // call() has returned.
    Http::send(std::move(request), Owner::app(), [call = std::move(call)](const HttpResponse& response) {
        --pending;
        DebugLog& log = DebugLog::getInstance();
        // Starts as the transport error. answerOf() replaces it when the exchange went well but
        // the body holds no usable answer.
        QString problem = response.error;
        const auto answer = response.ok() ? answerOf(response.body, problem) : std::nullopt;
        // Shared by both failure paths. It sends the event with an empty value, and only if the
        // call names an event and asks for this.
        const auto announceFailure = [&call] {
            if (call.event && call.announceFailure)
                Messager::getInstance().dispatchEvent(*call.event, ServiceEvent{call.event->name, {}});
        };
        if (!answer) {
            log.add(
                DebugLog::withoutSecrets(QString("%1 failed: %2").arg(call.service, problem), call.secrets),
                DebugLog::WARNING);
            return announceFailure();
        }
        if (answer->isFault()) {
            log.add(QString("%1 fault").arg(call.service), DebugLog::WARNING);
            if (call.dumpFault)
                parseObject(answer->body, call.secrets);
            return announceFailure();
        }
        if (call.dumpResult)
            parseObject(answer->body, call.secrets);
        if (call.event)
            Messager::getInstance().dispatchEvent(*call.event, ServiceEvent{call.event->name, answer->body});
    });
}

void ServiceManager::parseObject(const AmfValue& value, const QStringList& secrets) {
    logLines(DebugLog::objectToStr(value), secrets, DebugLog::INFO);
}

int ServiceManager::pendingCalls() {
    return pending;
}

void ServiceManager::getVersion(const QString& type, const QString& versionId) {
    call({"getVersion",
          "Student.get_version",
          {{"type", type}, {"version_id", versionId}, {"applicationId", APPLICATION_ID}},
          ServiceEvent::GET_VERSION_COMPLETE});
}

void ServiceManager::synchronize(int studentId, qint64 syncTime) {
    call({"synchronize",
          "Student.synchronize",
          {{"memberId", studentId}, {"syncTime", syncTime}, {"applicationId", APPLICATION_ID}},
          ServiceEvent::SYNCHRONIZE_COMPLETE});
}

void ServiceManager::synchronizeUp(int studentId, const AmfValue& data) {
    call({.operation = "synchronizeUp",
          .service = "Student.synchronize_up",
          .argument = {{"memberId", studentId},
                       {"data", data},
                       {"applicationId", APPLICATION_ID},
                       {"syncTime", getTimestamp()}},
          .event = ServiceEvent::SYNCHRONIZE_UP_COMPLETE,
          .dumpFault = true});
}

void ServiceManager::setClass(int grade, int classNo) {
    call({"setClass",
          "Student.set_class",
          {{"memberId", StateManager::studentId},
           {"gradeId", grade},
           {"classNo", classNo},
           {"applicationId", APPLICATION_ID}},
          std::nullopt});
}

void ServiceManager::bindClass(int studentId, int classId) {
    call({"bindClass",
          "Student.bind_class",
          {{"memberId", studentId}, {"classId", classId}, {"applicationId", APPLICATION_ID}},
          ServiceEvent::BIND_CLASS_COMPLETE});
}

void ServiceManager::setNickname(int studentId, const QString& nickname) {
    call({"setNickname",
          "Student.set_nickname",
          {{"memberId", studentId}, {"nickname", nickname}},
          ServiceEvent::SET_NICKNAME_COMPLETE});
}

void ServiceManager::resetPassword(int studentId, const QString& oldPassword, const QString& newPassword) {
    // The new password travels as "password", the present one as "oldpassword". Both are listed as
    // secrets because the whole argument goes into the log line.
    call({"resetPassword",
          "Student.reset_password",
          {{"memberId", studentId}, {"password", newPassword}, {"oldpassword", oldPassword}},
          ServiceEvent::RESET_PASSWORD_COMPLETE,
          {oldPassword, newPassword}});
}

void ServiceManager::registerStudent(const QString& name, const QString& password) {
    call(
        {.operation = "register",
         .service = "Student.register",
         .argument = {{"name", name}, {"password", password}, {"applicationId", APPLICATION_ID}, {"type", 1}},
         .event = ServiceEvent::REGISTER_COMPLETE,
         .secrets = {password},
         .dumpFault = true});
}

void ServiceManager::login(const QString& name, const QString& password) {
    // The reply is announced but not dumped to the log. A failed login announces nothing, so a
    // listener must not count on an event for every attempt.
    call({.operation = "login",
          .service = "Student.login",
          .argument = {{"name", name}, {"password", password}, {"applicationId", APPLICATION_ID}},
          .event = ServiceEvent::LOGIN_COMPLETE,
          .secrets = {password},
          .dumpResult = false});
}

void ServiceManager::getStudent(int id) {
    call({.operation = "getStudent",
          .service = "Student.get_student",
          .argument = {{"memberId", id}},
          .event = ServiceEvent::GET_STUDENT_COMPLETE,
          .dumpResult = false,
          .announceFailure = true});
}

void ServiceManager::download(int studentId, int unitId) {
    call({.operation = "download",
          .service = "Student.download",
          .argument = {{"memberId", studentId},
                       {"unitId", unitId},
                       {"applicationId", APPLICATION_ID},
                       {"packageSource", 1}},
          .event = ServiceEvent::DOWNLOAD_COMPLETE,
          .dumpResult = false,
          .announceFailure = true});
}

} // namespace oralnest
