#pragma once

#include "base/event_dispatcher.h"
#include "remote/data_event.h"
#include "remote/dv_connect.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace oralnest {

/// The envelope of a JSON service reply.
struct CoreVO {
    /// "0" means success; a number in the reply is written out, so 0 and "0" both give "0".
    QString return_no;
    /// The reply's data: a list of rows, or an object with `values` and `page`.
    QJsonValue return_message = QJsonObject();

    static CoreVO of(const QJsonValue& reply);
    bool succeeded() const { return return_no == "0"; }
};

/// The commands of the JSON service.
struct SeverInterfaceName {
    static inline const QString DOWNLOAD = QStringLiteral("download");
    static inline const QString GET_SCHOOL_AUTO = QStringLiteral("get_school_auto");
    static inline const QString GET_SCHOOL = QStringLiteral("get_school");
    static inline const QString NEW_SCHOOL_USER = QStringLiteral("set_school_info");
    static inline const QString SET_BOOK_ID = QStringLiteral("set_bookid");
};

/// How a proxy shows and closes the loading overlay while it waits. The shell sets these at start-up; unset,
/// nothing is shown. Both name the number of the call that the overlay waits for.
struct LoadingHooks {
    /// Shows the overlay with a text and the server flag (which closes it with a toast after a while).
    std::function<void(int call, const QString& text, bool server)> show;
    /// Closes it without a message.
    std::function<void(int call)> close;
};

/// The base of the workbook side's proxies, which talk to the JSON service for their screen. A concrete proxy
/// overrides `send`, calls `call` with its own callback, and in that callback follows the contract that
/// `accept` implements: only the answer to the latest call, delivered and with `return_no` "0", reaches the
/// screen, as `DataEvent` "RECEIVE_DATA".
class ProxyBase : public EventDispatcher {
public:
    static inline const QString LOADING_TEXT = QStringLiteral("正在加载...");
    static inline const EventType<DataEvent> RECEIVE_DATA{"RECEIVE_DATA"};
    static inline const EventType<DataEvent> CONFIG_DATA{"CONFIG_DATA"};

    static inline LoadingHooks loading;

    /// The JSON service's base address, ending with "/newpoint/".
    static QUrl server();

    virtual ~ProxyBase() = default;

    /// The command's entry point. The base announces "RECEIVE_DATA" without data.
    virtual void send(const QJsonObject& obj, const QString& funcname = {});

    /// Posts `command` with `obj` as its parameters; `callBack` receives the call's record. Shows the loading
    /// overlay while `isTip` holds. A newer call supersedes this one: its late answer is then dropped.
    void call(const QString& command, std::function<void(const DVConnectVO&)> callBack,
              const QJsonObject& obj = {});

    /// Closes the overlay and notes whether the transport failed.
    void callBack(const DVConnectVO& vo);

    /// The envelope of last reply.
    CoreVO coreVO;
    /// False after a call that failed at the transport.
    bool isConnect = true;
    /// The last decoded reply.
    QJsonValue obj;
    bool isTip = true;

protected:
    /// The reply's envelope when it should reach the screen: it answers the latest call, arrived, and has
    /// `return_no` "0". Runs `callBack` for every answer to the latest call, and stores `obj` and `coreVO`.
    std::optional<CoreVO> accept(const DVConnectVO& vo);
    /// Announces "RECEIVE_DATA" with the value objects.
    void announce(std::any voAry);
    /// Whether the record answers the latest call, which the screen still waits for.
    bool answersLatest(const DVConnectVO& vo) const { return vo.id == latestCall_; }

private:
    int latestCall_ = 0;
};

/// The base of the workbook side's commands: what a screen asks to be done goes through here to its proxy.
class CommandBase : public EventDispatcher {
public:
    static inline const QString SEVER = QString();

    virtual ~CommandBase() = default;

    /// Hands the request to the proxy's `send`; nothing happens without a proxy.
    virtual void call(const QJsonObject& obj, const QString& funcname = {});

    ProxyBase* proxy() const { return proxy_.get(); }
    void setProxy(ProxyBase* proxy) { proxy_ = proxy; }

private:
    Weak<ProxyBase> proxy_;
};

} // namespace oralnest
