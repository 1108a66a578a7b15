/*
 * Asks the native extension for the connection state through a context opened for each call, and
 * logs the answer.
 */
#include "shell/network.h"

#include "base/log.h"
#include "platform/system/extension.h"

namespace oralnest {

bool Network::isConnected() {
    const auto context = ExtensionContext::createExtensionContext(EXTENSION_ID);
    const bool connected = context && context->call("isConnected").toBool();
    debug(QStringLiteral("网络连接：%1").arg(connected ? "有" : "无"));
    return connected;
}

} // namespace oralnest
