#pragma once

#include "base/owner.h"

#include <QObject>

#include <functional>

namespace oralnest::display {

/// Calls back when a Qt Quick item emits one of its QML signals (those have no C++ declaration to connect
/// to), unless the owner has gone. It lives as long as the item.
class QmlSignal : public QObject {
    Q_OBJECT

public:
    /// `signal` as written by Qt's SIGNAL macro, such as SIGNAL(accepted()).
    static void connect(QObject* item, const char* signal, const Owner& owner,
                        std::function<void()> callback);

public Q_SLOTS:
    void fire();

private:
    QmlSignal(QObject* item, Lifetime owner, std::function<void()> callback);

    Lifetime owner_;
    std::function<void()> callback_;
};

} // namespace oralnest::display
