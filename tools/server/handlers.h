#pragma once

#include "base/log.h"
#include "fields.h"
#include "log_text.h"

#include <QString>

#include <functional>
#include <map>
#include <stdexcept>

namespace oralnest::server {

/// A refusal that a handler reports as its reply.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

/// How a request went wrong, numbered as both services number it in their replies.
enum class Failure { REFUSED = 1, BAD_REQUEST = 2, SERVER_FAULT = 3, UNKNOWN = 4 };

/// Reads a request's arguments, calls the handler of `name` on `service` with them, and turns what goes
/// wrong into `answer(failure, message)`: a refusal or malformed arguments with their message, a name
/// without a handler with `unknown`, and any other failure, logged, with a general apology.
template <class Service, class Reply, class Answer>
Reply callHandler(Service& service, const std::map<QString, Reply (Service::*)(const Fields&)>& handlers,
                  const QString& name, const std::function<Fields()>& arguments, const QString& unknown,
                  Answer answer) {
    try {
        const Fields fields = arguments();
        const auto handler = handlers.find(name);
        if (handler == handlers.end())
            return answer(Failure::UNKNOWN, unknown);
        return (service.*handler->second)(fields);
    } catch (const Refused& refusal) {
        return answer(Failure::REFUSED, refusal.message());
    } catch (const BadRequest& bad) {
        return answer(Failure::BAD_REQUEST, bad.message());
    } catch (const std::exception& fault) {
        warn(QStringLiteral("%1 failed: %2")
                 .arg(printable(name), printable(QString::fromStdString(fault.what()))));
        return answer(Failure::SERVER_FAULT, QStringLiteral("服务器出错了，请稍后再试"));
    }
}

} // namespace oralnest::server
