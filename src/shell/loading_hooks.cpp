#include "shell/loading_hooks.h"

#include "remote/proxy_base.h"
#include "shell/loading_window.h"

namespace oralnest {

namespace {

/// The call that the overlay waits for; 0 while it waits for none.
int& awaited() {
    static int call = 0;
    return call;
}

} // namespace

void connectProxyLoading() {
    ProxyBase::loading.show = [](int call, const QString& text, bool server) {
        if (call <= 0)
            return;
        awaited() = call;
        LoadingWindow::instance().show(text, server);
    };
    ProxyBase::loading.close = [](int call) {
        if (call != awaited())
            return;
        awaited() = 0;
        LoadingWindow::instance().close();
    };
}

} // namespace oralnest
