#pragma once

namespace oralnest {

/// Lets the workbook side's proxies show `LoadingWindow::instance()` while their calls wait. The overlay
/// remembers the call that it waits for: only the answer to that call closes it, so that the late answer to
/// an older call cannot uncover the screen while a newer one still waits. A request without an id (0 or
/// less) shows no overlay. Start-up calls it once.
void connectProxyLoading();

} // namespace oralnest
