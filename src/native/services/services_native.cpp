/*
 * Answers calls to the services extension by looking the function name up in a table of handlers.
 * A handler takes its values by position and shows a toast, writes a log line, creates the
 * documents folder or opens a window, and returns without waiting for the pupil's answer. What
 * happens in a window runs later through its actions: saving feedback reads the input, stores the
 * text and turns the same window into a thank-you.
 */
#include "base/log.h"
#include "native/services/feedback_store.h"
#include "native/services/services_extension.h"
#include "native/services/services_views.h"
#include "platform/device/device.h"
#include "platform/system/extension.h"
#include "platform/system/folders.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <map>

namespace oralnest {

namespace {

using Arguments = QVariantList;

// A missing argument reads as an empty string, so a call may pass fewer than its handler uses.
QString argument(const Arguments& arguments, int index) {
    return index < arguments.size() ? arguments[index].toString() : QString();
}

QString describe(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return "null";
    // toString() gives an empty string for a map; as JSON its keys and values show up in the log.
    if (value.canConvert<QVariantMap>() && value.typeId() == QMetaType::QVariantMap)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    return value.toString();
}

/// Analytics stay on the device: each call becomes one line of the log.
void analytics(const QString& what) {
    debug("统计: " + what);
}

void showUpdatePrompt(bool forced) {
    // The forced prompt has no action that closes it, only one that leaves the app.
    if (forced) {
        services::openDialog("需要更新", "这个版本太旧了，请先安装新版本，再来练习吧！",
                             {{"退出应用", true, [](services::Dialog&) { Device::exit(); }}});
        return;
    }
    services::openDialog("发现新版本", "有新版本可以更新啦！更新以后，练习会更好用。",
                         {{"知道了", true, [](services::Dialog& dialog) { dialog.close(); }}});
}

void saveFromWindow(services::Dialog& window) {
    const QString text = window.input() ? window.input()->text().trimmed() : QString();
    if (text.isEmpty()) {
        window.setMessage("请先在下面写下你的意见哦。");
        return;
    }
    if (!services::saveFeedback(text)) {
        // The input keeps its text, so the pupil can press save again without retyping.
        window.setMessage("没能保存，请再试一次。");
        return;
    }
    window.input()->setVisible(false);
    window.setMessage("谢谢你！你写的话已经保存在这台设备的文档文件夹里。");
    window.setActions({{"好的", true, [](services::Dialog& dialog) { dialog.close(); }}});
}

void openFeedback() {
    services::Dialog* window = services::openDialog(
        "意见反馈", "有什么想对我们说的？写在下面吧。",
        {{"取消", false, [](services::Dialog& dialog) { dialog.close(); }}, {"保存", true, saveFromWindow}});
    // No window comes back when there is no stage to show it on.
    if (window)
        window->addInput("请写下你的意见", 200);
}

class ServicesNative : public NativeExtension {
public:
    QVariant call(const QString& name, const QVariantList& arguments) override {
        // Built on the first call and shared by all instances, which works because the handlers
        // capture nothing.
        static const std::map<QString, std::function<QVariant(const Arguments&)>> functions{
            {"Tip",
             [](const Arguments& a) {
                 services::showToast(argument(a, 0), a.size() > 1 ? a[1].toDouble() : 3);
                 return QVariant(true);
             }},
            {"startAnaly",
             [](const Arguments& a) {
                 // One arg() call with several values fills the places in a single pass, so a %2
                 // inside a value is not taken for a place.
                 analytics(
                     QString("开始 %1 渠道 %2 调试 %3").arg(argument(a, 0), argument(a, 1), argument(a, 2)));
                 return QVariant(true);
             }},
            {"onResume", [](const Arguments&) { return analytics("回到前台"), QVariant(true); }},
            {"onPause", [](const Arguments&) { return analytics("进入后台"), QVariant(true); }},
            {"onEvent",
             [](const Arguments& a) {
                 // Past the end of the list a.value() gives an invalid variant, which describe()
                 // writes as null.
                 analytics(QString("事件 %1 %2 %3")
                               .arg(argument(a, 0), describe(a.value(1)), describe(a.value(2))));
                 return QVariant(true);
             }},
            {"onEventBegin",
             [](const Arguments& a) { return analytics("事件开始 " + argument(a, 0)), QVariant(true); }},
            {"onEventEnd",
             [](const Arguments& a) { return analytics("事件结束 " + argument(a, 0)), QVariant(true); }},
            {"autoUpdate",
             [](const Arguments& a) {
                 // A missing third argument counts as false and gives the optional prompt.
                 showUpdatePrompt(a.value(2).toBool());
                 return QVariant(true);
             }},
            {"forceUpdate",
             [](const Arguments&) {
                 showUpdatePrompt(true);
                 return QVariant(true);
             }},
            {"FeedbackInit", [](const Arguments&) { return QVariant(Folders::documents().mkpath(".")); }},
            {"FeedbackOpen",
             [](const Arguments&) {
                 openFeedback();
                 return QVariant(true);
             }},
        };
        const auto function = functions.find(name);
        // An unknown name gives an invalid variant, not false.
        return function == functions.end() ? QVariant() : function->second(arguments);
    }
};

} // namespace

void registerServicesExtension() {
    ExtensionContext::registerExtension(SERVICES_EXTENSION_ID,
                                        [] { return std::make_unique<ServicesNative>(); });
}

} // namespace oralnest
