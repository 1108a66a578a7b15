/*
 * Carries a screen's request to the JSON service and lets only a usable answer to the newest call
 * come back. CommandBase passes the request to its proxy's send, a proxy posts it with call, and
 * its callback runs accept and then announce. The number in latestCall_ ties these steps together:
 * it selects the overlay to close and the answers to drop.
 */
#include "remote/proxy_base.h"

#include "base/log.h"
#include "platform/system/settings.h"

#include <QLocale>

namespace oralnest {

CoreVO CoreVO::of(const QJsonValue& reply) {
    CoreVO vo;
    const QJsonValue number = reply["return_no"];
    // Both forms end as text, so 0 becomes "0". Any other type, or a missing member, leaves
    // return_no empty, which does not count as success.
    if (number.isString())
        vo.return_no = number.toString();
    else if (number.isDouble())
        vo.return_no = QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
    vo.return_message = reply["return_message"];
    return vo;
}

QUrl ProxyBase::server() {
    return Settings::current().jsonBase;
}

void ProxyBase::send(const QJsonObject&, const QString&) {
    dispatchEvent(RECEIVE_DATA, DataEvent{RECEIVE_DATA.name, {}});
}

void ProxyBase::call(const QString& command, std::function<void(const DVConnectVO&)> callBack,
                     const QJsonObject& obj) {
    // Resolving replaces whatever follows the last slash of the base, so the base must end with
    // one: ".../newpoint/" and "download" give ".../newpoint/download". The number is known only
    // once the call has returned, so an answer has to arrive later than that to be recognised.
    latestCall_ = DVConnect::getInstance().call(server().resolved(QUrl(command)), command, *this,
                                                std::move(callBack), obj);
    if (isTip && loading.show)
        loading.show(latestCall_, LOADING_TEXT, true);
}

void ProxyBase::callBack(const DVConnectVO& vo) {
    if (loading.close)
        loading.close(vo.id);
    isConnect = vo.returnError != DVConnectVO::IO_ERROR && vo.returnError != DVConnectVO::FORMAT_ERROR;
}

std::optional<CoreVO> ProxyBase::accept(const DVConnectVO& vo) {
    // The overlay now waits for the newer call, and the screen for its answer.
    if (vo.id != latestCall_) {
        debug(QString("dropped the late answer to %1, call %2").arg(vo.sendCommand).arg(vo.id));
        return std::nullopt;
    }
    // Must run before isConnect is read, since it sets it. It also closes the overlay for failed
    // calls.
    callBack(vo);
    if (!isConnect)
        return std::nullopt;
    // Stored before the success test, so a refused reply can still be read from obj and coreVO.
    // After a transport failure both keep their earlier values.
    obj = vo.returnParams;
    coreVO = CoreVO::of(vo.returnParams);
    if (!coreVO.succeeded())
        return std::nullopt;
    return coreVO;
}

void ProxyBase::announce(std::any voAry) {
    dispatchEvent(RECEIVE_DATA, DataEvent{RECEIVE_DATA.name, std::move(voAry)});
}

void CommandBase::call(const QJsonObject& obj, const QString& funcname) {
    if (ProxyBase* target = proxy())
        target->send(obj, funcname);
    else
        warn(QString("a command without a proxy: %1").arg(funcname));
}

} // namespace oralnest
